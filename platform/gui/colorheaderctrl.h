#pragma once
// The header of a CColorListCtrl. Once the list takes it over (its scheme has
// button colours), it paints every item in the button face colour with its
// text centred in the button text colour and a 1-pixel line in the text
// colour at each item's right edge; the items' own alignment is not applied.

#include <QHeaderView>

class CColorScheme;

class CColorHeaderCtrl : public QHeaderView
{
    Q_OBJECT
public:
    explicit CColorHeaderCtrl(QWidget *parent = nullptr);

    void SetColors(const CColorScheme *scheme) { m_scheme = scheme; viewport()->update(); }
    // Set by the list: paint in the scheme (or the system button colours without one).
    void SetTakenOver(bool takenOver) { m_takenOver = takenOver; viewport()->update(); }
    bool IsTakenOver() const { return m_takenOver; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const CColorScheme *m_scheme = nullptr;
    bool m_takenOver = false;
};
