// Writes the game's desktop icon as a PNG: make_icon <file> [size].
#include <cstdio>
#include <cstdlib>

#include "content/visuals/icon.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_icon FILE [SIZE]\n");
    return 2;
  }
  const int size = argc > 2 ? std::atoi(argv[2]) : 128;
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "make_icon: size must be 16-1024, got '%s'\n", argv[2]);
    return 2;
  }
  return rc::SavePng(argv[1], rc::GameIcon(size)) ? 0 : 1;
}
