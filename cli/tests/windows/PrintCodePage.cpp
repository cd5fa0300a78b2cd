// Prints the ANSI code page that Windows programs get here, so that a test can tell which
// code page it ran under.
#include <windows.h>

#include <cstdio>

int main() { std::printf("%u\n", ::GetACP()); }
