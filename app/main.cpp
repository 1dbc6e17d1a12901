// The process entry: everything happens in the shell's program_main.
#include "shell/program_main.h"

int main(int argc, char** argv) { return program_main(argc, argv); }
