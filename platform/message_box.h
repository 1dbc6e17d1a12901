// Modal message boxes.
#pragma once
#include <string>

// A modal box with the title, the text and one OK button, no icon; returns
// when it is closed.
void message_box(const std::string& title, const std::string& text);
