#pragma once
// A realistic project for the project window's tests and the user guide's pictures,
// written by the project model as a project file: two floors under titles
// with their title sums, combinations and complete devices with single parts
// (one incomplete), free positions and a text line.

#include <QString>

namespace testing_support {

// The project's header texts.
inline constexpr char16_t kSampleProjectNr[] = u"P-2024-117";
inline constexpr char16_t kSampleProjectInfo[] = u"Neubau Einfamilienhaus Weber";

// Writes the project file; false when it cannot be written.
bool writeSampleProject(const QString &path);

}  // namespace testing_support
