#pragma once
// A drop-down combo box whose drop button is repainted in the scheme's button
// colours (a push frame, the face colour and a "v" in the text colour) after
// the standard painting; without a scheme or its button colours it looks
// standard.

#include <QComboBox>

class CColorScheme;

class CFlatComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CFlatComboBox(QWidget *parent = nullptr);

    void SetColors(const CColorScheme *scheme) { m_scheme = scheme; update(); }
    // The drop button's rectangle in client coordinates, as it is repainted.
    QRect DropButtonRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const CColorScheme *m_scheme = nullptr;
    int m_scrollBarWidth;
    int m_edgeWidth = 2;
    int m_edgeHeight = 2;
};
