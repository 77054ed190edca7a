#pragma once
// The one printer construction of the programs: the print command, the
// preview and PDF output all start from it, and so do the tests that judge
// a printed page. Pages are laid out at the device's own resolution, as a
// printer's device context measures (a PDF file: 1200 dpi), never at the
// screen's: a font rounded to screen pixels is wider than on paper, and a
// word that fits its column on paper would print as "###".

#include <memory>

class QPrinter;

namespace platform {

std::unique_ptr<QPrinter> NewPrinter();

}  // namespace platform
