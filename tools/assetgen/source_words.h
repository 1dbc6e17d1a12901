// Reading the text sources of the sounds and the tune: a line's words
// without its comment.
#pragma once
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

// '#' opens a comment at the start of a word, so sharps such as G#3 survive.
inline std::vector<std::string> source_words(std::string line) {
  for (size_t h = 0; h < line.size(); ++h)
    if (line[h] == '#' && (h == 0 || std::isspace(static_cast<unsigned char>(line[h - 1])))) {
      line.erase(h);
      break;
    }
  std::istringstream ls(line);
  std::vector<std::string> words;
  for (std::string s; ls >> s;) words.push_back(s);
  return words;
}
