#pragma once
// The tab control of the plug-in's main dialog, its tabs painted in the
// colour scheme: the current tab in the dialog background with black text,
// the others in the button face with the button text colour, a line in the
// button text colour at each tab's right edge. Without the scheme's button
// colours it looks like a standard tab bar. The scheme is not owned.

#include <QTabBar>

class CColorScheme;

class CColorTabCtrl : public QTabBar
{
    Q_OBJECT
public:
    explicit CColorTabCtrl(const CColorScheme *scheme, QWidget *parent = nullptr);
    ~CColorTabCtrl() override;

    // A tab text is drawn with at most this many characters.
    static constexpr int kMaxTextLength = 256;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const CColorScheme *m_scheme;
};
