#pragma once
// The programs' style: the platform's own, except for the arrows of the
// extension buttons that every menu bar and tool bar builds. Qt loads those
// from picture files whose format it detects, and detecting a format loads
// and asks every image plug-in installed; a main window would pay for that
// while it starts. Here the same pictures are read with their format named.

#include <QIcon>
#include <QProxyStyle>

namespace platform {

class ProgramStyle : public QProxyStyle
{
public:
    // On the style the application would use by default.
    ProgramStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    // The arrow pictures of one direction; a null icon when Qt lacks them,
    // and the base style answers instead.
    static QIcon arrows(const char *stem, std::initializer_list<int> sizes);

    mutable QIcon m_horizontal;
    mutable QIcon m_horizontalRightToLeft;
    mutable QIcon m_vertical;
};

}  // namespace platform
