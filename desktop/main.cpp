// mirthwick: the desktop program (window, headless scripts, demo, asset check).
#include "Desktop.h"

int main(int argc, char** argv) { return mw::runDesktop(argc, argv); }
