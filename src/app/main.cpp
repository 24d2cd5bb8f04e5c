// treadfire: the game's executable. See `treadfire --help`.
#include "app/app.h"

int main(int argc, char** argv) { return tf::RunApp(argc, argv); }
