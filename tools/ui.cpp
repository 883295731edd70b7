#include "assets.hpp"
namespace ag {
Image makeHud() { return Image(1024,128); }
Image makeButton() { return Image(512,64); }
Image makeBar() { return Image(256,48); }
Image makeIconSelector() { return Image(64,64); }
Image makeCursor() { return Image(32,32); }
}
