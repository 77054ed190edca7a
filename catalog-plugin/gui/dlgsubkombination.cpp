/*
 * Keeps one CKombination and one programme, colour and frame selection in step with the page's
 * controls and drawing. A user choice updates the selection or a box, then Refresh pushes the ids,
 * gangs, frame, label field and orientation into the combination, runs its check, and rebuilds the
 * text list, unit price, frame controls and the drawn area. paintEvent, HitTest and
 * PlaceHintPicture share SegmentRect's layout, so a click lands on the insert drawn there.
 * m_initialising silences the change handlers while OnInitDialog, OpenDeviceDialog or
 * DecodeTemplate set combos from the combination. OnInitDialog fills the gangs and orientation
 * combos that Refresh reads.
 */
#include "catalog-plugin/gui/dlgsubkombination.h"

#include "catalog-plugin/gui/dlgvxmain.h"
#include "catalog-plugin/gui/dlgvxtemplate.h"
#include "catalog-plugin/gui/quantityrule.h"
#include "catalog-plugin/gui/resourceids.h"
#include "catalog-plugin/gui/segmentcolour.h"
#include "catalog-plugin/gui/varnexapp.h"
#include "catalog-plugin/kombinationtemplate.h"
#include "catalog-plugin/pluginstrings.h"
#include "catalog-plugin/resources/stringids.h"

#include "platform/gui/colorindicator.h"
#include "platform/gui/picture.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace varnex {

namespace {

using namespace vxres;

// Passed with __LINE__ to ErrorMessage, so each error names this page and the place it came from.
const QString kSource = QStringLiteral("DlgSubKombination");
// Sizes are in dialog units and go through Units. Pitch minus size leaves 4 units between inserts:
// segment 3 in vertical layout has offset 41 * 2 = 82, so it spans 131 to 168.
constexpr int kSize = 37;   // an insert's square
constexpr int kPitch = 41;  // from one insert to the next
// The hint picture hides itself this long after LoadHintPicture shows it.
constexpr int kHintMilliseconds = 5000;

// The frame's fill in paintEvent: blue for an integrated frame, else green when segment 0 is OK
// and red otherwise.
const QColor kGreen(0, 153, 51);
const QColor kBlue(51, 51, 255);
const QColor kRed(204, 0, 0);

// A bit in segment 0's extras. Refresh sets or clears only this bit; OnLabelField replaces the
// extras with it or with 0.
constexpr std::uint32_t kLabelField = 1;  // the frame's extra "Mit Beschriftungsfeld"
// ShowFrameControls shows, hides, enables and disables these together.
constexpr int kFrameControls[] = {IDC_FRAME_GROUP, IDC_WITHOUT_FRAME, IDC_FRAME, IDC_FRAME_LABEL, IDC_LABEL_FIELD};

}  // namespace

// Builds the page from the dialog template. The combination and the selection both work over the
// app's catalog.
CDlgSubKombination::CDlgSubKombination(CVarnexApp &app, CDlgVxMain &main, QWidget *parent)
    : platform::TemplateDialog(app.Resources(), IDD_VX_COMBINATION, parent),
      m_app(app),
      m_main(main),
      m_kombination(app.catalog, &app.exe),
      m_selection(app.catalog, app.pictures)
{
    // A page inside the main dialog, not a window of its own.
    setWindowFlags(Qt::Widget);
    platform::attachColors(this, &app.scheme);
    // Enter on the page saves nothing: no button takes it over as the default.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);

    // The selection fills these combos and reads their choices; it also shows the frame's picture
    // in the label.
    auto *programme = control<QComboBox>(IDC_PROGRAMME);
    auto *colour = control<QComboBox>(IDC_COLOUR);
    auto *frame = control<QComboBox>(IDC_FRAME);
    m_selection.Wire(programme, colour, frame, control<QLabel>(IDC_FRAME_PICTURE));
    // User choices only: filling a combo must not start the cascade again.
    auto onActivated = [this](QComboBox *combo, void (CProgFarbeRahmen::*handler)()) {
        if (combo)
            connect(combo, &QComboBox::activated, this, [this, handler] {
                if (m_initialising)
                    return;
                (m_selection.*handler)();
                // Refresh comes after the handler, so the combination takes the ids the handler
                // has just chosen.
                Refresh();
            });
    };
    onActivated(programme, &CProgFarbeRahmen::OnProgrammChanged);
    onActivated(colour, &CProgFarbeRahmen::OnFarbeChanged);
    onActivated(frame, &CProgFarbeRahmen::OnRahmenChanged);
    // Gangs and orientation only reread the controls, through OnChangeLayout, which honours
    // m_initialising.
    for (int id : {IDC_GANGS, IDC_ORIENTATION})
        if (auto *combo = control<QComboBox>(id))
            connect(combo, &QComboBox::activated, this, [this] { OnChangeLayout(); });
    // Binds a button to a member handler by pointer. A button the template lacks is skipped
    // silently.
    auto onClick = [this](int id, void (CDlgSubKombination::*handler)()) {
        if (auto *button = control<QAbstractButton>(id))
            connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(IDC_WITHOUT_FRAME, &CDlgSubKombination::OnChangeLayout);
    onClick(IDC_LABEL_FIELD, &CDlgSubKombination::OnLabelField);
    onClick(IDC_MANUAL_NUMBER_CHECK, &CDlgSubKombination::OnManualNumber);
    onClick(IDC_SAVE, &CDlgSubKombination::OnSave);
    onClick(IDC_SAVE_AND_NEW, &CDlgSubKombination::OnSaveAndNew);
    onClick(IDC_TEMPLATES, &CDlgSubKombination::OnTemplates);
    onClick(IDC_ACK_CHANGES, &CDlgSubKombination::OnAckChanges);
    onClick(IDC_PARTS_LIST, &CDlgSubKombination::OnPartsList);
    onClick(IDC_RANGE_PRICES, &CDlgSubKombination::OnRangePrices);

    // The fills are COLORREF values in 0x00BBGGRR order, so they match the drawing: 0x339900 is
    // kGreen (0, 153, 51), 0xFF3333 is kBlue and 0x0000CC is kRed. The empty entry is a black
    // ellipse, like an empty insert.
    const struct { int id; COLORREF fill; int shape; } legend[] = {
        {IDC_LEGEND_EMPTY, 0x000000, CColorIndicator::Ellipse},
        {IDC_LEGEND_OK, 0x339900, CColorIndicator::Rectangle},
        {IDC_LEGEND_COVERED, 0xFF3333, CColorIndicator::Rectangle},
        {IDC_LEGEND_CHANGED, 0x00FFFF, CColorIndicator::Rectangle},
        {IDC_LEGEND_ERROR, 0x0000CC, CColorIndicator::Rectangle},
    };
    for (const auto &l : legend)
        if (auto *indicator = control<CColorIndicator>(l.id))
            indicator->Set(0x000000, l.fill, l.shape);

    // Single shot: the hint hides once per LoadHintPicture, not every five seconds.
    m_hintTimer.setSingleShot(true);
    connect(&m_hintTimer, &QTimer::timeout, this, [this] {
        if (QWidget *hint = control(IDC_HINT_PICTURE))
            hint->hide();
    });
}

CDlgSubKombination::~CDlgSubKombination() = default;

// Only records the values. OnInitDialog applies them, so this has to run before it.
void CDlgSubKombination::SetEditMode(double quantity, bool manualNumberFlag, const QString &manualNumber)
{
    m_editMode = true;
    m_quantity = quantity;
    m_manualNumberFlag = manualNumberFlag;
    m_manualNumber = manualNumber;
}

void CDlgSubKombination::OnInitDialog()
{
    m_app.TranslateDialog(this, QStringLiteral("DlgVxCombination"));
    auto *gangs = control<QComboBox>(IDC_GANGS);
    auto *orientation = control<QComboBox>(IDC_ORIENTATION);
    // Cleared first so a second run does not duplicate the entries. Entry i stands for i + 1
    // gangs.
    gangs->clear();
    gangs->addItem(m_app.GetString(IDS_ONE_GANG));
    for (int n = 2; n <= 5; ++n)
        gangs->addItem(platform::sformat(m_app.GetString(IDS_GANGS), n));
    orientation->clear();
    orientation->addItem(m_app.GetString(IDS_VERTICAL));
    orientation->addItem(m_app.GetString(IDS_HORIZONTAL));

    // From here until the flag is cleared, combo changes must not trigger Refresh on half-filled
    // controls.
    m_initialising = true;
    if (m_app.exe.mode == 3) {
        control(IDC_SAVE_AND_NEW)->hide();
        control<QPushButton>(IDC_SAVE)->setText(m_app.GetString(IDS_REPLACE));
    }
    m_selection.FillProgrammCombo();

    auto *manualCheck = control<QCheckBox>(IDC_MANUAL_NUMBER_CHECK);
    auto *quantity = control<QLineEdit>(IDC_QUANTITY);
    if (m_editMode) {
        // A complete device shows as one gang (index 0). Otherwise n inserts map to index n - 1,
        // so 3 inserts select index 2.
        gangs->setCurrentIndex(m_kombination.IsCompleteDevice() ? 0 : int(m_kombination.InsertCount()) - 1);
        m_selection.SetProgrammFarbe(m_kombination.InsertRangeColour(), m_kombination.FrameRangeColour());
        orientation->setCurrentIndex(m_kombination.Orientation() == CKombination::kVertical ? 0 : 1);
        ShowFrameChoices();
        // The stored quantity is shown without decimals.
        quantity->setText(platform::formatFixed(m_quantity, 0));
        manualCheck->setChecked(m_manualNumberFlag);
        if (m_manualNumberFlag)
            control<QLineEdit>(IDC_MANUAL_NUMBER)->setText(m_manualNumber);
    } else {
        const WorkingDefaults &d = m_app.defaults;
        m_selection.SetProgrammFarbe(d.insertRangeColour, d.frameRangeColour);
        // The stored count is clamped to 1..5 before it becomes an index: 0 gives index 0 and 7
        // gives index 4.
        gangs->setCurrentIndex(int(std::clamp<std::uint32_t>(d.insertCount, 1, 5)) - 1);
        orientation->setCurrentIndex(d.orientation == CKombination::kVertical ? 0 : 1);
        quantity->setText(QStringLiteral("1"));
        // A preset number from the host checks the manual-number box and fills the field, for new
        // positions only.
        if (m_app.exe.presetFlag) {
            manualCheck->setChecked(true);
            control<QLineEdit>(IDC_MANUAL_NUMBER)->setText(m_app.exe.presetNumber);
        }
    }
    const PageDialogs &dialogs = m_app.pageDialogs;
    // These buttons are shown only when the app supplies their callbacks; the handlers check the
    // same callbacks again.
    control(IDC_PARTS_LIST)->setVisible(bool(dialogs.partsList));
    control(IDC_RANGE_PRICES)->setVisible(bool(dialogs.rangePrices));
    m_initialising = false;
    // The combination is built once, after every control holds its starting value.
    Refresh();
    // Enables the number field to match the box set above.
    OnManualNumber();
    LoadHintPicture();
}

// The picture's name uses the app folder and the language sign. If the image does not load, the
// label keeps its current contents but is still shown and timed.
void CDlgSubKombination::LoadHintPicture()
{
    auto *hint = control<QLabel>(IDC_HINT_PICTURE);
    const QString path = platform::sformat(u"%sclickhere_%s.bmp", m_app.Folder(),
                                           m_app.TranslateKey(QStringLiteral("%language_sign")));
    const QImage picture = platform::loadPicture(path);
    if (!picture.isNull()) {
        hint->setPixmap(QPixmap::fromImage(picture));
        hint->resize(picture.size());
    }
    hint->show();
    hint->raise();
    // Placed after the resize, because PlaceHintPicture centres on the hint's height.
    PlaceHintPicture();
    m_hintTimer.start(kHintMilliseconds);
}

void CDlgSubKombination::Refresh()
{
    auto *list = control<QListWidget>(IDC_TEXT_LIST);
    list->clear();
    CKombination &k = m_kombination;
    // The ids are set first. A kind change below sets the frame id again afterwards.
    k.SetInsertRangeColour(m_selection.GetProgrammFarbeId());
    k.SetFrameRangeColour(m_selection.GetRahmenId());

    const int gangs = control<QComboBox>(IDC_GANGS)->currentIndex();
    // A complete device with more than one gang chosen (index above 0) is switched to kind 1, and
    // its frame id is reapplied after the switch.
    if (k.IsCompleteDevice() && gangs > 0) {
        k.SetKind(1);
        k.SetFrameRangeColour(m_selection.GetRahmenId());
    }
    if (k.IsCombination()) {
        // The gangs index plus one is the insert count: index 2 gives 3 inserts.
        k.SetInsertCount(std::uint32_t(gangs + 1));
        // Emptying the segments (a new combination, a device of the other
        // kind) drops the frame's extras: the box still shown decides.
        if (k.SegmentCount() > 0) {
            std::uint32_t &extras = k.Segment(0).extras;
            const bool labelField = control<QCheckBox>(IDC_LABEL_FIELD)->isChecked();
            // Only the label-field bit follows the box; other extras bits are kept.
            extras = labelField ? extras | kLabelField : extras & ~kLabelField;
        }
    }
    k.SetWithFrame(!control<QCheckBox>(IDC_WITHOUT_FRAME)->isChecked());
    const int orientation = control<QComboBox>(IDC_ORIENTATION)->currentIndex();
    // Indexes other than 0 and 1 give orientation 0, which paintEvent and HitTest reject with an
    // error message.
    k.SetOrientation(orientation == 0 ? CKombination::kVertical : orientation == 1 ? CKombination::kHorizontal : 0);

    // Check runs before the frame controls, flags, texts and price are read from the combination.
    k.Check();
    ShowFrameControls(k.FramePicture());

    double price = 0;
    QList<PositionText> texts;
    QList<PositionUnit> parts;
    // Built for quantity 1, so the price shown is the unit price.
    k.BuildTexts(1, price, texts, parts);
    // The acknowledge button appears only when the check flagged changes and the app supplies the
    // acknowledge callback.
    control(IDC_ACK_CHANGES)->setVisible((k.Flags() & KombinationChanged) && m_app.pageDialogs.acknowledge);
    for (const PositionText &t : texts)
        list->addItem(t.Texts[0]);

    QString priceText;
    // An error replaces the price. With price mode 0 the field is left empty.
    if (k.Flags() & KombinationError)
        priceText = m_app.GetString(IDS_ERROR);
    else if (m_app.exe.GetPriceMode() != 0)
        priceText = platform::formatFixed(price, 2);
    control<QLineEdit>(IDC_UNIT_PRICE)->setText(priceText);

    PlaceHintPicture();
    // Repaints the vertical and horizontal drawing areas. Their far edges fit five inserts: 49 +
    // 41 * 5 = 254 down and 15 + 41 * 5 = 220 across.
    update(Units(9, 45, 58, 254));
    update(Units(11, 55, 220, 100));
}

void CDlgSubKombination::ShowFrameControls(std::uint32_t framePicture)
{
    // The frame controls are hidden for a complete device and for a frame built into the inserts.
    const bool show = !m_kombination.IsCompleteDevice() && !m_kombination.HasIntegratedFrame();
    // A complete device opened for editing may become a combination by its gangs.
    const bool enable = m_kombination.IsCombination();
    for (int id : kFrameControls)
        if (QWidget *w = control(id)) {
            w->setVisible(show);
            w->setEnabled(enable);
        }
    // The frame's picture goes with its group; shown again, it is the chosen frame's.
    if (show)
        m_selection.ShowFramePicture(framePicture);
    else if (QWidget *picture = control(IDC_FRAME_PICTURE))
        picture->hide();
}

void CDlgSubKombination::ShowFrameChoices()
{
    // A stored complete device reads as frameless: gangs chosen for it start with a frame.
    control<QCheckBox>(IDC_WITHOUT_FRAME)->setChecked(m_kombination.IsCombination() && m_kombination.IsWithoutFrame());
    // Segment 0 carries the label-field bit. Without it the box keeps its state.
    if (m_kombination.SegmentCount() > 0)
        control<QCheckBox>(IDC_LABEL_FIELD)->setChecked(m_kombination.Segment(0).extras & kLabelField);
}

// Converts a rectangle from dialog units to pixels. Right and bottom are treated as exclusive, so
// the QRect, whose edges are inclusive, ends one pixel before them.
QRect CDlgSubKombination::Units(int left, int top, int right, int bottom) const
{
    const QPoint topLeft(units().toPixelsX(left), units().toPixelsY(top));
    const QPoint bottomRight(units().toPixelsX(right), units().toPixelsY(bottom));
    return QRect(topLeft, bottomRight - QPoint(1, 1));
}

// Inserts are numbered from 1, so segment 1 has offset 0. A complete device gets one larger area
// whatever the segment.
QRect CDlgSubKombination::SegmentRect(int segment) const
{
    const bool vertical = m_kombination.Orientation() == CKombination::kVertical;
    if (m_kombination.IsCompleteDevice())
        return vertical ? Units(9, 49, 54, 123) : Units(15, 59, 89, 100);
    const int offset = kPitch * (segment - 1);
    return vertical ? Units(13, 49 + offset, 13 + kSize, 49 + offset + kSize)
                    : Units(15 + offset, 59, 15 + offset + kSize, 59 + kSize);
}

// Uses the scheme's dialog colour when it defines one, else the palette's button colour. An empty
// insert on a frame is painted with it.
QColor CDlgSubKombination::Background() const
{
    if (m_app.scheme.HasDialogBk)
        return platform::toQColor(m_app.scheme.DialogBkColor);
    return palette().color(QPalette::Button);
}

void CDlgSubKombination::paintEvent(QPaintEvent *event)
{
    platform::TemplateDialog::paintEvent(event);
    const CKombination &k = m_kombination;
    // Segment 0 is the frame and the inserts start at 1, so fewer than two segments leave nothing
    // to draw.
    if (k.SegmentCount() < 2)
        return;
    const std::uint32_t orientation = k.Orientation();
    if (orientation != CKombination::kVertical && orientation != CKombination::kHorizontal) {
        ErrorMessage(kSource, __LINE__);
        return;
    }
    const bool vertical = orientation == CKombination::kVertical;
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    // A shape keeps its outline inside its rectangle, as the window system's
    // rectangles do; QPainter's outline reaches one pixel further right and
    // down, outside the areas Refresh repaints, where it would go missing.
    auto inside = [](const QRect &r) { return r.adjusted(0, 0, -1, -1); };
    // Draws with the current pen as outline. The insert loop resets the pen to black after each
    // label for this reason.
    auto fill = [&p, &inside](const QRect &r, const QColor &colour) {
        p.setBrush(colour);
        p.drawRect(inside(r));
    };

    if (k.IsCompleteDevice()) {
        const CSegment &s = k.Segment(1);
        const QRect r = SegmentRect(1);
        fill(r, SegmentStateColour(s));
        p.setPen(s.state == SegmentEmpty ? Qt::white : Qt::black);
        if (vertical) {
            // The vertical area is split into halves for the two text lines. The lower half takes
            // the odd pixel, e.g. a height of 75 gives 37 above and 38 below.
            const QRect upper(r.left(), r.top(), r.width(), r.height() / 2);
            const QRect lower(r.left(), upper.bottom() + 1, r.width(), r.height() - upper.height());
            p.drawText(upper, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, m_app.GetString(IDS_COMPLETE_DEVICE_LINE1));
            p.drawText(lower, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, m_app.GetString(IDS_COMPLETE_DEVICE_LINE2));
        } else {
            p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, m_app.GetString(IDS_COMPLETE_DEVICE));
        }
        return;
    }

    // Draws no more inserts than the combination has segments after the frame: 4 inserts with 3
    // segments draw 2.
    const int n = int(std::min<std::int64_t>(k.InsertCount(), k.SegmentCount() - 1));
    const bool drawsFrame = !k.IsWithoutFrame();
    if (drawsFrame) {
        // The frame grows with the inserts: in vertical layout with n = 2 its bottom is 49 + 82 =
        // 131 units.
        const QRect frame = vertical ? Units(9, 45, 54, 49 + kPitch * n) : Units(11, 55, 15 + kPitch * n, 100);
        const QColor colour = k.HasIntegratedFrame() ? kBlue : k.Segment(0).state == SegmentOk ? kGreen : kRed;
        fill(frame, colour);
    }
    for (int i = 1; i <= n; ++i) {
        const CSegment &s = k.Segment(i);
        const QRect r = SegmentRect(i);
        // An empty insert is cut out of the frame with the background colour, then drawn as a
        // black ellipse with a white number.
        if (s.state == SegmentEmpty) {
            if (drawsFrame)
                fill(r, Background());
            p.setBrush(Qt::black);
            p.drawEllipse(inside(r));
        } else {
            fill(r, SegmentStateColour(s));
        }
        p.setPen(s.state == SegmentEmpty ? Qt::white : Qt::black);
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, QString::number(i));
        p.setPen(QPen(Qt::black, 1));
    }
}

// Puts the hint just right of the first insert, centred on it vertically.
void CDlgSubKombination::PlaceHintPicture()
{
    QWidget *hint = control(IDC_HINT_PICTURE);
    if (!hint || m_kombination.SegmentCount() < 2)
        return;
    const QRect first = SegmentRect(1);
    hint->move(first.right() + 1, first.center().y() - hint->height() / 2);
}

// Returns 1 to n by the same rectangles paintEvent draws. For a complete device the clickable area
// is 13 to 50 and 15 to 89 across by 59 to 96, inside the painted one.
int CDlgSubKombination::HitTest(const QPoint &point) const
{
    const std::uint32_t orientation = m_kombination.Orientation();
    if (orientation != CKombination::kVertical && orientation != CKombination::kHorizontal) {
        ErrorMessage(kSource, __LINE__);
        return -1;
    }
    if (m_kombination.IsCompleteDevice()) {
        const bool vertical = orientation == CKombination::kVertical;
        return (vertical ? Units(13, 49, 50, 123) : Units(15, 59, 89, 96)).contains(point) ? 1 : -1;
    }
    const int n = int(std::min<std::int64_t>(m_kombination.InsertCount(), m_kombination.SegmentCount() - 1));
    for (int i = 1; i <= n; ++i)
        if (SegmentRect(i).contains(point))
            return i;
    return -1;
}

// Only left clicks on an insert act. A covered insert of a combination shows a message instead of
// the device dialog.
void CDlgSubKombination::mousePressEvent(QMouseEvent *event)
{
    platform::TemplateDialog::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const int segment = HitTest(event->position().toPoint());
    if (segment < 0)
        return;
    if (m_kombination.IsCombination() && m_kombination.GetSegmentState(segment) == SegmentCovered) {
        platform::showMessage(m_app.GetString(IDS_INSERT_COVERED), platform::PromptIcon::Information);
        return;
    }
    OpenDeviceDialog(segment);
}

// The device callback edits m_kombination in place for the given segment, using the current
// programme colour.
void CDlgSubKombination::OpenDeviceDialog(int segment)
{
    const CatalogRangeColour *rangeColour = m_selection.GetProgrammFarbe();
    if (!rangeColour) {
        ErrorMessage(kSource, __LINE__);
        return;
    }
    if (!m_app.pageDialogs.device)
        return;
    m_app.pageDialogs.device(this, m_kombination, segment, *rangeColour);
    if (m_kombination.IsCompleteDevice()) {
        // Shows one gang for a device that became complete. Otherwise Refresh would see an index
        // above 0 and turn it back into a combination.
        m_initialising = true;
        control<QComboBox>(IDC_GANGS)->setCurrentIndex(0);
        m_initialising = false;
    }
    Refresh();
}

// Fails without saving when the quantity does not read. Refresh runs first, so the saved
// combination matches the controls.
bool CDlgSubKombination::SavePosition()
{
    const std::optional<double> quantity = ReadQuantity(m_app, *control<QLineEdit>(IDC_QUANTITY));
    if (!quantity)
        return false;
    const bool manual = control<QCheckBox>(IDC_MANUAL_NUMBER_CHECK)->isChecked();
    const QString number = manual ? control<QLineEdit>(IDC_MANUAL_NUMBER)->text() : QString();
    Refresh();
    if (!m_app.exe.SaveKombination(m_kombination, *quantity, false, nullptr, manual, number)) {
        ErrorMessage(kSource, __LINE__);
        return false;
    }
    return true;
}

void CDlgSubKombination::OnSave()
{
    // Defaults are stored only for combinations, so the next new page starts with the same
    // programme, frame, gang count and orientation.
    if (!SavePosition())
        return;
    if (m_kombination.IsCombination()) {
        WorkingDefaults &d = m_app.defaults;
        d.insertRangeColour = m_kombination.InsertRangeColour();
        d.frameRangeColour = m_kombination.FrameRangeColour();
        d.insertCount = m_kombination.InsertCount();
        d.orientation = m_kombination.Orientation();
    }
    // Closes the main dialog with result 1 after a successful save.
    m_main.CloseDialog(1);
}

void CDlgSubKombination::OnSaveAndNew()
{
    if (!SavePosition())
        return;
    // The combination is set to its own kind again before the page is redrawn for the next
    // position.
    m_kombination.SetKind(m_kombination.Kind());
    control<QLineEdit>(IDC_QUANTITY)->setText(QStringLiteral("1"));
    Refresh();
    // A new number is suggested only when the manual-number box is checked and the host returns
    // one.
    if (control<QCheckBox>(IDC_MANUAL_NUMBER_CHECK)->isChecked()) {
        QString next;
        if (m_app.exe.SuggestPositionNumber(&next))
            control<QLineEdit>(IDC_MANUAL_NUMBER)->setText(next);
    }
}

void CDlgSubKombination::OnChangeLayout()
{
    if (!m_initialising)
        Refresh();
}

void CDlgSubKombination::OnLabelField()
{
    if (m_kombination.SegmentCount() > 0)
        m_kombination.Segment(0).extras = control<QCheckBox>(IDC_LABEL_FIELD)->isChecked() ? kLabelField : 0;
    Refresh();
}

void CDlgSubKombination::OnManualNumber()
{
    control(IDC_MANUAL_NUMBER)->setEnabled(control<QCheckBox>(IDC_MANUAL_NUMBER_CHECK)->isChecked());
}

void CDlgSubKombination::OnTemplates()
{
    CDlgVxTemplate dialog(m_app, this);
    dialog.SetData(EncodeTemplate());
    // The template dialog starts from the encoded current combination; on OK its data is decoded
    // back into the page.
    if (dialog.exec() == IDOK)
        DecodeTemplate(dialog.Data());
}

void CDlgSubKombination::OnAckChanges()
{
    // The changes are acknowledged only when the app supplies the callback and it returns true.
    if (!m_app.pageDialogs.acknowledge || !m_app.pageDialogs.acknowledge(this))
        return;
    m_kombination.AckChanges();
    Refresh();
}

void CDlgSubKombination::OnPartsList()
{
    // Refresh first, so the error flag reflects the current controls.
    Refresh();
    if (m_kombination.Flags() & KombinationError) {
        platform::showMessage(m_app.GetString(IDS_ERR_STILL_ERRORS), platform::PromptIcon::Warning);
        return;
    }
    if (!m_app.pageDialogs.partsList)
        return;
    double price = 0;
    QList<PositionText> texts;
    QList<PositionUnit> parts;
    m_kombination.BuildTexts(1, price, texts, parts);
    m_app.pageDialogs.partsList(this, texts, parts);
}

void CDlgSubKombination::OnRangePrices()
{
    Refresh();
    if (m_app.pageDialogs.rangePrices)
        m_app.pageDialogs.rangePrices(this, m_kombination);
}

QString CDlgSubKombination::EncodeTemplate() const
{
    return EncodeKombinationTemplate(m_kombination);
}

bool CDlgSubKombination::DecodeTemplate(QStringView data)
{
    if (!DecodeKombinationTemplate(data, m_kombination))
        return false;
    // The controls are set from the decoded combination with the handlers silenced, then Refresh
    // rebuilds from them.
    m_initialising = true;
    control<QComboBox>(IDC_ORIENTATION)->setCurrentIndex(m_kombination.Orientation() == CKombination::kVertical ? 0 : 1);
    control<QComboBox>(IDC_GANGS)->setCurrentIndex(
        m_kombination.IsCompleteDevice() ? 0 : int(m_kombination.InsertCount()) - 1);
    ShowFrameChoices();
    m_initialising = false;
    Refresh();
    return true;
}

// Cancelling the page closes the whole main dialog with IDCANCEL.
void CDlgSubKombination::reject()
{
    m_main.CloseDialog(IDCANCEL);
}

}  // namespace varnex
