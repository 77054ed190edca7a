/*
 * Gives the abstract canvas its out-of-line virtual destructor.
 */
#include "print/printcanvas.h"

CPrintCanvas::~CPrintCanvas() = default;
