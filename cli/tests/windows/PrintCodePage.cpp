#include <windows.h>

#include <cstdio>

// Prints the ANSI code page that Windows programs get here, so that a test can tell which
// code page it ran under.
int main() { std::printf("%u\n", ::GetACP()); }
