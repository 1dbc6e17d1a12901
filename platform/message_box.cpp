// Modal message boxes over GTK 3.
#include "platform/message_box.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "platform/end_signals.h"
#include "platform/screen.h"
#include "platform/seam.h"

void message_box(const std::string& title, const std::string& text) {
  if (seam_enabled()) {
    seam_record("message_box %s|%s", title.c_str(), text.c_str());
    return;
  }
  // The game is ending: nobody is left to answer.
  if (end_signal_received()) return;
  // A full screen would hide the box; leave it first.
  screen_before_message_box();
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    return;
  }
  GtkWidget* box =
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER, GTK_BUTTONS_OK, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(box), title.c_str());
  gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
  // The toolkit's own modal run would outlast an ending signal.
  bool answered = false;
  g_signal_connect(box, "response",
                   G_CALLBACK(+[](GtkDialog*, gint, gpointer done) { *static_cast<bool*>(done) = true; }), &answered);
  gtk_window_set_modal(GTK_WINDOW(box), TRUE);
  gtk_widget_show(box);
  while (!answered && !end_signal_received()) gtk_main_iteration_do(TRUE);
  gtk_widget_destroy(box);
  while (gtk_events_pending()) gtk_main_iteration();
}
