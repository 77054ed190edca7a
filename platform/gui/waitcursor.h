#pragma once
// The wait cursor over every window of the program for as long as the object
// lives: for jobs over a whole project or file that take longer than a
// moment. Scope it around the work only, never around a dialog that waits for
// the user; a message box shown meanwhile takes the arrow (MessageBoxPrompt).

namespace platform {

class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

}  // namespace platform
