// Modal message boxes over GTK 3.
#include "platform/message_box.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "platform/screen.h"
#include "platform/seam.h"

void message_box(const std::string& title, const std::string& text) {
  if (seam_enabled()) {
    seam_record("message_box " + title + "|" + text);
    return;
  }
  // A full screen would hide the box; leave it first.
  screen_before_message_box();
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    return;
  }
  GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER,
                                          GTK_BUTTONS_OK, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(box), title.c_str());
  gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  while (gtk_events_pending()) gtk_main_iteration();
}
