// Toolkit windows, gadgets, images and window events over GTK 3.
#include "platform/window.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <thread>

#include "platform/end_signals.h"
#include "platform/files.h"
#include "platform/screen_events.h"
#include "platform/seam.h"
#include "platform/text.h"
#include "platform/window_seam.h"

namespace {
// Keeps windows, gadgets and images in tables keyed by the caller's numbers and turns GTK signals
// into one queue of events. The signal handlers only queue events and drop records; the two wait
// functions hand the queue out one event per call, and event_gadget then tells which gadget the
// last one came from. gui_init has to run before a real window can open, and a window has to be
// open before its gadgets, which go into current_window. Under the test seam the same tables and
// queue work with null widgets.
struct window_rec {
  GtkWidget* window = nullptr;  // null under the seam
  GtkWidget* fixed = nullptr;
  GtkCssProvider* colour = nullptr;
  // The GtkWidget pointer as a number, or under the seam a value counted up from 0x1000. 0 stands
  // for no window.
  std::intptr_t handle = 0;
  window_info info;
  bool hidden = false;  // taken over by the screen, or hidden by the game
  // Stays true once set, even after a hide, so a window is on the desktop only when shown is true
  // and hidden is false.
  bool shown = false;
};

enum class gadget_kind { button, checkbox, text, image_button };

// The widget pointer is borrowed: the GtkFixed it is put into owns the widget, so a record can be
// erased without releasing anything.
struct gadget_rec {
  GtkWidget* widget = nullptr;  // null under the seam
  int32_t window = 0;
  gadget_kind kind = gadget_kind::button;
  // With a real widget the toggle button holds the true state, and gadget_get_state reads this
  // copy only when widget is null.
  int32_t state = 0;   // the check box under the seam
  gulong toggled = 0;  // blocked while the game sets the state itself
};

// The window number is what window_close matches to discard the pending events of the window it
// closes.
struct queued_event {
  int32_t code = 0;
  int32_t gadget = 0;
  int32_t window = 0;  // seam_no_window for events a test queued
};

constexpr int32_t seam_no_window = -1;
constexpr int32_t no_current_window = -1;
// Longest sleep of one non-blocking wait: the frame loops call it every frame.
constexpr int32_t event_wait_sleep_max_ms = 2;
// Bounds the toolkit work of one non-blocking wait.
constexpr int32_t event_wait_iterations_max = 200;

// Gadgets are sized to the game's pixels: theme paddings would not fit
// a 20-pixel button.
constexpr const char* gadget_css =
    "window.velmora button, window.velmora checkbutton {"
    " min-height: 0; min-width: 0; padding: 0 4px; }"
    "window.velmora button.velmora-image { padding: 0; }"
    "window.velmora check { min-height: 12px; min-width: 12px; margin: 0 4px 0 0; }";

bool gui_started = false;
bool gtk_ready = false;
bool seam_open_fails = false;
std::map<int32_t, window_rec> windows;
std::map<int32_t, gadget_rec> gadgets;
// Each entry owns one reference, given back when its number is loaded again or by image_free_all.
std::map<int32_t, GdkPixbuf*> images;
std::deque<queued_event> events;
// The window opened last. When it closes this goes back to -1 and not to another open window, so
// new gadgets are refused until the next window_open.
int32_t current_window = no_current_window;
int32_t last_gadget = 0;
std::intptr_t seam_next_handle = 0x1000;

int32_t window_of_widget(GtkWidget* widget) {
  for (auto& [n, w] : windows)
    if (w.window == widget) return n;
  return no_current_window;
}

// The gadget number travels inside the data pointer and is looked up afresh, so a signal from a
// gadget whose record is already gone queues nothing.
void on_gadget_action(GtkWidget*, gpointer data) {
  int32_t n = GPOINTER_TO_INT(data);
  auto it = gadgets.find(n);
  if (it == gadgets.end()) return;
  events.push_back({event_gadget_action, n, it->second.window});
}

gboolean on_delete(GtkWidget* widget, GdkEvent*, gpointer) {
  int32_t n = window_of_widget(widget);
  if (n != no_current_window) events.push_back({event_close_window, 0, n});
  // The game decides what closing means; the window stays until then.
  return TRUE;
}

// Erases records only; GTK destroys the child widgets together with their window. Taking the
// iterator erase returns keeps the loop off the erased entry.
void gadgets_of_window_drop(int32_t n) {
  for (auto it = gadgets.begin(); it != gadgets.end();) it = it->second.window == n ? gadgets.erase(it) : std::next(it);
}

void on_destroy(GtkWidget* widget, gpointer) {
  // Only a window destroyed from outside is still in the table.
  int32_t n = window_of_widget(widget);
  if (n == no_current_window) return;
  window_rec& w = windows[n];
  // w refers into the table, so the provider has to be released before the erase below ends the
  // record.
  if (w.colour) g_object_unref(w.colour);
  windows.erase(n);
  gadgets_of_window_drop(n);
  if (current_window == n) current_window = no_current_window;
  events.push_back({event_close_window, 0, n});
}

// Lets the toolkit do what is waiting (drawing, unmapping) without blocking.
void toolkit_iterate() {
  if (!gtk_ready) return;
  for (int32_t i = 0; i < event_wait_iterations_max && gtk_events_pending(); ++i) gtk_main_iteration_do(FALSE);
  // Sends requests still buffered on this side, so a hide or close reaches the display even when
  // no toolkit call follows for a while.
  gdk_display_flush(gdk_display_get_default());
}

// Windows are shown at the first wait, so one the screen takes over right
// after opening it never appears.
void windows_show_pending() {
  for (auto& [n, w] : windows) {
    if (w.hidden || w.shown) continue;
    // Set without a widget too, which is how a window under the seam comes to count as shown.
    w.shown = true;
    if (w.window) gtk_widget_show(w.window);
  }
}

// The record is copied out and erased before the widget is destroyed, because gtk_widget_destroy
// runs on_destroy before it returns. Were the window still in the table, on_destroy would release
// the colour provider a first time and queue a close event the player never caused.
void window_close(int32_t n) {
  auto it = windows.find(n);
  if (it == windows.end()) return;
  window_rec w = it->second;
  windows.erase(it);
  gadgets_of_window_drop(n);
  // Without this the next wait could still return a close or gadget event from a window that no
  // longer exists.
  events.erase(std::remove_if(events.begin(), events.end(), [n](const queued_event& e) { return e.window == n; }),
               events.end());
  if (current_window == n) current_window = no_current_window;
  if (w.window) gtk_widget_destroy(w.window);
  if (w.colour) g_object_unref(w.colour);
  toolkit_iterate();
}

// Marking the record is enough for a window not shown yet, since windows_show_pending skips hidden
// ones; the toolkit is involved only when the window is already on the desktop.
void window_rec_hide(window_rec& w) {
  w.hidden = true;
  if (w.window && w.shown) {
    gtk_widget_hide(w.window);
    toolkit_iterate();
  }
}

void gadget_free(int32_t n) {
  auto it = gadgets.find(n);
  if (it == gadgets.end()) return;
  GtkWidget* widget = it->second.widget;
  // The record goes before the widget, so a signal sent during destruction finds no gadget and
  // queues nothing.
  gadgets.erase(it);
  if (widget) gtk_widget_destroy(widget);
}

// Puts a new gadget n into the current window; false when none is open.
bool gadget_place(int32_t n, gadget_kind kind, GtkWidget* widget, int32_t x, int32_t y, int32_t width, int32_t height) {
  // A reused number replaces its old gadget, whichever window that was in. The old one is gone
  // even when no window is open and the placing fails.
  gadget_free(n);
  auto it = windows.find(current_window);
  if (it == windows.end()) {
    if (widget) gtk_widget_destroy(widget);
    return false;
  }
  gadget_rec g;
  g.widget = widget;
  g.window = current_window;
  g.kind = kind;
  gadgets[n] = g;
  if (widget) {
    // A size request is a minimum, not a fixed size: a widget whose content and padding need more
    // would grow past it, hence the small paddings in gadget_css.
    gtk_widget_set_size_request(widget, width, height);
    gtk_fixed_put(GTK_FIXED(it->second.fixed), widget, x, y);
    gtk_widget_show_all(widget);
  }
  return true;
}

bool toolkit_usable() { return gtk_ready && !seam_enabled(); }

// The queue must not be empty, as front() on an empty deque is undefined. Window events carry
// gadget 0, so last_gadget is reset by them as well.
queued_event event_pop() {
  queued_event e = events.front();
  events.pop_front();
  last_gadget = e.gadget;
  return e;
}
}  // namespace

void gui_init(int argc, char** argv) {
  // A second call does nothing, even after a failed start: gtk_ready then stays false and
  // window_open keeps returning 0.
  if (gui_started) return;
  gui_started = true;
  // The test seam runs without a display.
  if (seam_enabled()) return;
  // Unlike gtk_init, which ends the process when no display can be opened, this reports the
  // failure and lets the program go on.
  gtk_ready = gtk_init_check(&argc, &argv);
  if (!gtk_ready) return;
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, gadget_css, -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The screen holds its own reference to the style sheet by now, so this one can go.
  g_object_unref(css);
  // An ending signal wakes a toolkit wait; the waits then read the flag.
  if (end_signal_wake_fd() >= 0)
    g_unix_fd_add(
        end_signal_wake_fd(), G_IO_IN,
        [](gint, GIOCondition, gpointer) -> gboolean {
          // The source fires for as long as the descriptor is readable; left undrained, it would
          // be dispatched again on every turn of the main loop.
          end_signal_wake_drain();
          return G_SOURCE_CONTINUE;
        },
        nullptr);
}

bool window_desktop_present() { return seam_enabled() || gtk_ready; }

void gui_end() {}
void image_init() {}
void window_init() {}
void gadget_init() {}
void event_end() { events.clear(); }

int32_t window_open(int32_t n, int32_t x, int32_t y, int32_t width, int32_t height, const std::string& title) {
  // Done before anything can fail, so a failed opening leaves no window n at all, not the old one.
  window_close(n);
  window_rec w;
  // Left of or above the desktop (as a desktop of unknown size gives) the
  // title bar would be out of reach.
  w.info = {title, std::max(x, 0), std::max(y, 0), width, height};
  if (seam_enabled()) {
    seam_record("window_open %d %d %d %d %d %s", n, x, y, width, height, title.c_str());
    if (seam_open_fails) return 0;
    w.handle = seam_next_handle++;
  } else {
    if (!gtk_ready) return 0;
    w.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(w.window), title.c_str());
    gtk_window_set_resizable(GTK_WINDOW(w.window), FALSE);
    gtk_window_move(GTK_WINDOW(w.window), w.info.x, w.info.y);
    gtk_style_context_add_class(gtk_widget_get_style_context(w.window), "velmora");
    w.fixed = gtk_fixed_new();
    // A window that cannot be resized takes its size from its content, so this request is what
    // makes it width by height.
    gtk_widget_set_size_request(w.fixed, width, height);
    gtk_container_add(GTK_CONTAINER(w.window), w.fixed);
    // Only the container is shown here; the window itself waits for windows_show_pending.
    gtk_widget_show(w.fixed);
    g_signal_connect(w.window, "delete-event", G_CALLBACK(on_delete), nullptr);
    g_signal_connect(w.window, "destroy", G_CALLBACK(on_destroy), nullptr);
    w.handle = reinterpret_cast<std::intptr_t>(w.window);
  }
  windows[n] = w;
  current_window = n;
  return 1;
}

std::intptr_t window_handle(int32_t n) {
  auto it = windows.find(n);
  return it == windows.end() ? 0 : it->second.handle;
}

void window_set_color(int32_t n, int32_t color) {
  seam_record("window_set_color %d %d", n, color);
  auto it = windows.find(n);
  if (it == windows.end() || !it->second.window) return;
  window_rec& w = it->second;
  // The channels are masked to 0..255 and print as two digits each, so the text has a fixed length
  // of 61 characters and fits. Colour 33023 (255 + 128 * 256) gives #ff8000.
  char css[96];
  std::snprintf(css, sizeof css, "window { background-color: #%02x%02x%02x; background-image: none; }",
                color_red(color), color_green(color), color_blue(color));
  // The provider is attached once per window; later calls only reload it, and loading replaces the
  // previous rule.
  if (!w.colour) {
    w.colour = gtk_css_provider_new();
    gtk_style_context_add_provider(gtk_widget_get_style_context(w.window), GTK_STYLE_PROVIDER(w.colour),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
  }
  gtk_css_provider_load_from_data(w.colour, css, -1, nullptr);
}

void window_close_all() {
  while (!windows.empty()) window_close(windows.begin()->first);
  gadgets.clear();
  // Events queued by a test belong to no window, so window_close leaves them behind and they are
  // cleared here.
  events.clear();
  current_window = no_current_window;
}

bool window_get_info(std::intptr_t handle, window_info& info) {
  if (handle == 0) return false;
  for (auto& [n, w] : windows)
    if (w.handle == handle) {
      info = w.info;
      return true;
    }
  return false;
}

void window_native_hide(std::intptr_t handle) {
  if (handle == 0) return;
  for (auto& [n, w] : windows)
    if (w.handle == handle) {
      seam_record("window_native_hide %d", n);
      window_rec_hide(w);
    }
}

void window_hide(int32_t n) {
  seam_record("window_hide %d", n);
  auto it = windows.find(n);
  if (it != windows.end()) window_rec_hide(it->second);
}

int32_t window_event_wait(int32_t timeout_ms) {
  windows_show_pending();
  toolkit_iterate();
  // Queued events come before the screen and the ending signal, one per call, so several clicks
  // are handed out over several calls.
  if (!events.empty()) return event_pop().code;
  // No gadget is behind the results below, and event_gadget must not repeat the one from an
  // earlier event.
  last_gadget = 0;
  if (screen_pump_events() || end_signal_received()) return event_close_window;
  // A timeout of 16 sleeps 2 ms, 1 sleeps 1 ms and 0 not at all; under the seam there is no sleep,
  // so scripted runs do not slow down.
  if (!seam_enabled() && timeout_ms > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeout_ms, event_wait_sleep_max_ms)));
  return 0;
}

int32_t window_event_wait_blocking() {
  windows_show_pending();
  if (seam_enabled()) {
    if (!events.empty()) return event_pop().code;
    // Nothing more scripted: as if the player closed the window.
    seam_record("window_event_wait_blocking idle");
    last_gadget = 0;
    return event_close_window;
  }
  while (events.empty()) {
    // Ended from outside: as if the player closed the window.
    if (end_signal_received()) {
      last_gadget = 0;
      return event_close_window;
    }
    bool visible =
        std::any_of(windows.begin(), windows.end(), [](const auto& w) { return w.second.window && !w.second.hidden; });
    // Nothing could ever report: do not wait forever.
    if (!gtk_ready || !visible) {
      last_gadget = 0;
      return 0;
    }
    // One turn may handle nothing but a redraw and queue no event, so the loop checks everything
    // again after it.
    gtk_main_iteration_do(TRUE);
  }
  return event_pop().code;
}

int32_t event_gadget() { return last_gadget; }

void gadget_button(int32_t n, int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text) {
  seam_record("gadget_button %d %d %d %d %d %s", n, x, y, width, height, text.c_str());
  GtkWidget* button = nullptr;
  if (toolkit_usable() && windows.count(current_window)) {
    button = gtk_button_new_with_label(text.c_str());
    g_signal_connect(button, "clicked", G_CALLBACK(on_gadget_action), GINT_TO_POINTER(n));
  }
  gadget_place(n, gadget_kind::button, button, x, y, width, height);
}

void gadget_checkbox(int32_t n, int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text) {
  seam_record("gadget_checkbox %d %d %d %d %d %s", n, x, y, width, height, text.c_str());
  GtkWidget* box = nullptr;
  gulong handler = 0;
  if (toolkit_usable() && windows.count(current_window)) {
    box = gtk_check_button_new_with_label(text.c_str());
    handler = g_signal_connect(box, "toggled", G_CALLBACK(on_gadget_action), GINT_TO_POINTER(n));
  }
  // gadget_place builds a fresh record, so the handler id can be stored only afterwards. When it
  // returns false there is no record, and gadgets[n] would create an empty one.
  if (gadget_place(n, gadget_kind::checkbox, box, x, y, width, height)) gadgets[n].toggled = handler;
}

void gadget_text(int32_t n, int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text,
                 int32_t flags) {
  seam_record("gadget_text %d %d %d %d %d %d %s", n, x, y, width, height, flags, text.c_str());
  GtkWidget* widget = nullptr;
  if (toolkit_usable() && windows.count(current_window)) {
    GtkWidget* label = gtk_label_new(text.c_str());
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    float xalign = 0.0f;
    GtkJustification justify = GTK_JUSTIFY_LEFT;
    // Centred is tested first, so flags of 3 (right and centred together) give centred text.
    if (flags & gadget_text_centred) {
      xalign = 0.5f;
      justify = GTK_JUSTIFY_CENTER;
    } else if (flags & gadget_text_right) {
      xalign = 1.0f;
      justify = GTK_JUSTIFY_RIGHT;
    }
    // xalign places the text within the gadget's width, while justify lines up wrapped lines with
    // each other; multi-line text needs both to agree.
    gtk_label_set_xalign(GTK_LABEL(label), xalign);
    gtk_label_set_justify(GTK_LABEL(label), justify);
    widget = label;
    if (flags & gadget_text_framed) {
      // The frame becomes the gadget's widget and owns the label, so destroying the frame removes
      // both.
      widget = gtk_frame_new(nullptr);
      gtk_frame_set_shadow_type(GTK_FRAME(widget), GTK_SHADOW_IN);
      gtk_container_add(GTK_CONTAINER(widget), label);
    }
  }
  gadget_place(n, gadget_kind::text, widget, x, y, width, height);
}

void gadget_image_button(int32_t n, int32_t x, int32_t y, int32_t width, int32_t height, std::intptr_t image) {
  seam_record("gadget_image_button %d %d %d %d %d %s", n, x, y, width, height, image ? "image" : "none");
  GtkWidget* button = nullptr;
  if (toolkit_usable() && windows.count(current_window)) {
    button = gtk_button_new();
    gtk_style_context_add_class(gtk_widget_get_style_context(button), "velmora-image");
    if (image) {
      GdkPixbuf* pixbuf = reinterpret_cast<GdkPixbuf*>(image);
      // The image widget takes its own reference, so the button keeps its picture after
      // image_free_all or a reload of that number. The handle itself must still be valid at this
      // call.
      gtk_container_add(GTK_CONTAINER(button), gtk_image_new_from_pixbuf(pixbuf));
    }
    g_signal_connect(button, "clicked", G_CALLBACK(on_gadget_action), GINT_TO_POINTER(n));
  }
  gadget_place(n, gadget_kind::image_button, button, x, y, width, height);
}

void gadget_set_state(int32_t n, int32_t state) {
  seam_record("gadget_set_state %d %d", n, state);
  auto it = gadgets.find(n);
  // Other kinds are turned away because the toggle button cast below holds only for a check box.
  if (it == gadgets.end() || it->second.kind != gadget_kind::checkbox) return;
  gadget_rec& g = it->second;
  g.state = state != 0 ? 1 : 0;
  if (!g.widget) return;
  // Setting the state is the game's doing, not the player's: no event.
  g_signal_handler_block(g.widget, g.toggled);
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(g.widget), state != 0);
  g_signal_handler_unblock(g.widget, g.toggled);
}

int32_t gadget_get_state(int32_t n) {
  auto it = gadgets.find(n);
  if (it == gadgets.end() || it->second.kind != gadget_kind::checkbox) return 0;
  if (!it->second.widget) return it->second.state;
  return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(it->second.widget)) ? 1 : 0;
}

int32_t image_load(int32_t n, const std::string& path) {
  seam_record("image_load %d %s", n, path.c_str());
  auto it = images.find(n);
  // The old image is released before the file is read, so a failed load leaves number n empty.
  if (it != images.end()) {
    g_object_unref(it->second);
    images.erase(it);
  }
  std::vector<unsigned char> data;
  if (!file_read_regular(path, data)) return 0;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  const bool read =
      gdk_pixbuf_loader_write(loader, data.data(), data.size(), nullptr) && gdk_pixbuf_loader_close(loader, nullptr);
  // Decoding is finished only once the loader has closed successfully, so the picture is not
  // fetched before that.
  GdkPixbuf* pixbuf = read ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  // The loader owns the picture it returns; this extra reference keeps it alive past the release
  // of the loader and becomes the table's own.
  if (pixbuf) g_object_ref(pixbuf);
  if (!read) gdk_pixbuf_loader_close(loader, nullptr);
  g_object_unref(loader);
  if (!pixbuf) return 0;
  images[n] = pixbuf;
  return 1;
}

// The handle is borrowed: it is valid until number n is loaded again or image_free_all runs.
std::intptr_t image_handle(int32_t n) {
  auto it = images.find(n);
  return it == images.end() ? 0 : reinterpret_cast<std::intptr_t>(it->second);
}

void image_free_all() {
  for (auto& [n, pixbuf] : images) g_object_unref(pixbuf);
  images.clear();
}

void seam_window_push_event(int32_t event, int32_t gadget) { events.push_back({event, gadget, seam_no_window}); }

void seam_gadget_set_state(int32_t n, int32_t state) {
  auto it = gadgets.find(n);
  if (it == gadgets.end() || it->second.kind != gadget_kind::checkbox) return;
  int32_t now = state != 0 ? 1 : 0;
  if (it->second.state == now) return;
  it->second.state = now;
  // A toggle by the player queues its event, as the toolkit's would.
  events.push_back({event_gadget_action, n, it->second.window});
}

void seam_window_open_fails(bool fails) { seam_open_fails = fails; }

// False between window_open and the first wait, because only the waits show windows.
bool seam_window_shown(int32_t n) {
  auto it = windows.find(n);
  return it != windows.end() && it->second.shown && !it->second.hidden;
}
