#pragma once

// What the build writes into the game (from the top CMakeLists.txt).

// The game's version, e.g. "1.0.0", as `vendral --version` prints it.
const char* VendralVersion();

// The installed data folder relative to the installed binary's folder
// ("../share/vendral" with the usual install folders).
const char* DataFromBinary();
