#pragma once
// The configurator page of the main dialog (dialog 9001): one combination
// drawn as its frame and inserts in their check colours, beside the
// controls for gangs, orientation, programme, colour, frame, "ohne Rahmen",
// label field, quantity, unit price and typed position number. A click on
// an insert opens the device dialog; "Speichern" hands the combination to
// the host by the delivery mode of the current callback.
//
// The drawing is laid out in dialog units of the page's font. The change
// handlers do nothing while the page fills its controls.

#include "catalog-plugin/gui/progfarberahmen.h"
#include "catalog-plugin/kombination.h"

#include "platform/gui/templatedialog.h"

#include <QTimer>

#include <optional>

namespace varnex {

class CVarnexApp;
class CDlgVxMain;

class CDlgSubKombination : public platform::TemplateDialog
{
    Q_OBJECT
public:
    CDlgSubKombination(CVarnexApp &app, CDlgVxMain &main, QWidget *parent);
    ~CDlgSubKombination() override;

    CKombination &Kombination() { return m_kombination; }
    CProgFarbeRahmen &Selection() { return m_selection; }

    // Before the dialog opens: the edited position's quantity and typed number.
    void SetEditMode(double quantity, bool manualNumberFlag, const QString &manualNumber);
    bool IsEditMode() const { return m_editMode; }

    // Fills the controls; the main dialog runs it once when it opens.
    void OnInitDialog();
    void Refresh();
    void OpenDeviceDialog(int segment);
    // The slot under a point of the page: 1 to 5, or -1 (the frame cannot be clicked).
    int HitTest(const QPoint &point) const;
    // The insert's square in pixels (segment 1 to n; for a complete device its area).
    QRect SegmentRect(int segment) const;

    void OnSave();
    void OnSaveAndNew();
    void OnTemplates();
    void OnAckChanges();
    void OnPartsList();
    void OnRangePrices();

    QString EncodeTemplate() const;
    // Loads a template into the combination and the controls; false leaves both.
    bool DecodeTemplate(QStringView data);

    void accept() override {}
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool SavePosition();
    void OnChangeLayout();
    void OnLabelField();
    void OnManualNumber();
    // `framePicture`: the checked frame article's own picture, 0 for none.
    void ShowFrameControls(std::uint32_t framePicture);
    // The boxes "ohne Rahmen" and "Mit Beschriftungsfeld" as the combination has them.
    void ShowFrameChoices();
    QRect Units(int left, int top, int right, int bottom) const;
    QColor Background() const;
    void LoadHintPicture();
    void PlaceHintPicture();

    CVarnexApp &m_app;
    CDlgVxMain &m_main;
    CKombination m_kombination;
    CProgFarbeRahmen m_selection;
    bool m_initialising = false;
    bool m_editMode = false;
    double m_quantity = 1;
    bool m_manualNumberFlag = false;
    QString m_manualNumber;
    QTimer m_hintTimer;
};

}  // namespace varnex
