#pragma once
// A push button painted in the scheme's button colours.
//
// Only an owner-drawn button (the template's "ownerdraw" style) paints itself;
// any other looks like a standard push button whatever the scheme. Without a
// scheme, or with a scheme lacking button colours, the system's button colours
// serve. The text is drawn by the DrawText format (centred, vertically
// centred, end ellipsis unless a dialog sets other bits for a multi-line button).

#include <QPushButton>

#include <cstdint>

class CColorScheme;

class CColorButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CColorButton(QWidget *parent = nullptr);

    void SetColors(const CColorScheme *scheme) { m_scheme = scheme; update(); }
    const CColorScheme *Colors() const { return m_scheme; }

    void SetOwnerDraw(bool ownerDraw) { m_ownerDraw = ownerDraw; update(); }
    bool IsOwnerDraw() const { return m_ownerDraw; }
    void SetMultiLine(bool multiLine) { m_multiLine = multiLine; update(); }
    void SetDrawTextFormat(std::uint32_t format) { m_format = format; update(); }
    std::uint32_t DrawTextFormat() const { return m_format; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const CColorScheme *m_scheme = nullptr;
    std::uint32_t m_format = 0x8005;  // centred, vertically centred, end ellipsis
    bool m_ownerDraw = false;
    bool m_multiLine = false;
};
