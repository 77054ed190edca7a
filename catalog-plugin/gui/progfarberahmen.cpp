/*
 * Keeps a programme combo, a range-colour combo, an optional frame combo and an optional picture
 * label consistent with the catalog's products file. Each change handler resets the choices below
 * its level, refills the next combo and calls the next handler, so control runs programme, colour,
 * frame, picture. Fills block signals and only user activation is followed, so code that sets an
 * index never re-enters a handler. m_rangeColour and m_frameColour point into the products file
 * and feed the id getters, which give 0 when nothing is set. Wire has to come first: the programme
 * and colour combos are used unchecked.
 */
#include "catalog-plugin/gui/progfarberahmen.h"

#include "catalog-plugin/catalog.h"
#include "catalog-plugin/pluginstrings.h"

#include "platform/gui/picture.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

namespace {

// Source name passed to ErrorMessage when a frame id is not found.
const QString kSource = QStringLiteral("ProgFarbeRahmen");
// A range colour whose selection text equals this marker stands for "no colour choice".
const QString kNoColour = QStringLiteral("__");

std::uint32_t selectedId(const QComboBox *combo)
{
    // No combo or no selection gives 0, and so does item data that does not convert to an unsigned
    // number.
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toUInt() : 0;
}

void selectId(QComboBox *combo, std::uint32_t id)
{
    const int index = combo->findData(id);
    // An id that is not in the combo selects the first item, or nothing when the combo is empty.
    // Passing 0 after a refill therefore picks the first entry.
    combo->setCurrentIndex(index >= 0 ? index : (combo->count() > 0 ? 0 : -1));
}

// The picture centred in the control, as large as fits with its proportions kept.
QPixmap fittedPicture(const QImage &image, const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    // The image is scaled to fit with its proportions kept. A 200x100 image in a 50x50 label
    // becomes 50x25 and is drawn at (0,12).
    QSize fitted = image.size().scaled(size, Qt::KeepAspectRatio);
    // The target is at least 1x1, so an empty image still gets a non-empty target.
    fitted = fitted.expandedTo(QSize(1, 1));
    QPainter painter(&pixmap);
    const QRect target(QPoint((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted);
    platform::drawPictureStretched(painter, target, image);
    return pixmap;
}

}  // namespace

CProgFarbeRahmen::CProgFarbeRahmen(CCatalog &catalog, CCatalogPictureCache &pictures)
    : m_catalog(catalog), m_pictures(pictures)
{
}

CProgFarbeRahmen::~CProgFarbeRahmen() = default;

void CProgFarbeRahmen::Wire(QComboBox *programme, QComboBox *colour, QComboBox *frame, QLabel *picture)
{
    m_programme = programme;
    m_colour = colour;
    m_frame = frame;
    m_picture = picture;
}

void CProgFarbeRahmen::FollowUserChoices(QObject *context)
{
    // activated fires only for user choices, never for setCurrentIndex. The connections end with
    // `context`.
    if (m_programme)
        QObject::connect(m_programme, &QComboBox::activated, context, [this] { OnProgrammChanged(); });
    if (m_colour)
        QObject::connect(m_colour, &QComboBox::activated, context, [this] { OnFarbeChanged(); });
    if (m_frame)
        QObject::connect(m_frame, &QComboBox::activated, context, [this] { OnRahmenChanged(); });
}

QString CProgFarbeRahmen::ProgrammeText(std::uint32_t programmeId) const
{
    return m_catalog.GetCatalogText(int(programmeId), CatalogTextProgrammeSelection);
}

QString CProgFarbeRahmen::ColourText(std::uint32_t rangeColourId) const
{
    return m_catalog.GetCatalogText(int(rangeColourId), CatalogTextSelectionColour);
}

void CProgFarbeRahmen::FillProgrammCombo()
{
    const QSignalBlocker block(m_programme);
    m_programme->clear();
    // Item index equals the programme's position in Programmes(). FillFarbeCombo and
    // SetProgrammFarbe use the combo index as that position.
    for (const CatalogProgramme *p : m_catalog.ProductsFile().Programmes())
        m_programme->addItem(ProgrammeText(p->id), p->id);
}

void CProgFarbeRahmen::FillFarbeCombo(int programmeIndex, std::uint32_t select)
{
    const QSignalBlocker block(m_colour);
    m_colour->clear();
    const auto &programmes = m_catalog.ProductsFile().Programmes();
    // An invalid programme index leaves the colour combo empty.
    if (programmeIndex < 0 || std::size_t(programmeIndex) >= programmes.size())
        return;
    const CatalogProgramme &p = *programmes[std::size_t(programmeIndex)];
    // A programme with a single no-colour entry gets one blank, disabled item. The item keeps the
    // range colour's id, so OnFarbeChanged still finds it.
    if (p.rangeColours.size() == 1 && ColourText(p.rangeColours[0]->id) == kNoColour) {
        m_colour->addItem(QStringLiteral(" "), p.rangeColours[0]->id);
        m_colour->setCurrentIndex(0);
        m_colour->setEnabled(false);
        return;
    }
    m_colour->setEnabled(true);
    for (const CatalogRangeColour *rc : p.rangeColours)
        m_colour->addItem(ColourText(rc->id), rc->id);
    selectId(m_colour, select);
}

void CProgFarbeRahmen::FillRahmenCombo(const CatalogRangeColour &rangeColour, std::uint32_t select)
{
    // Without a frame combo there is nothing to fill, and no frame is ever chosen.
    if (!m_frame)
        return;
    const QSignalBlocker block(m_frame);
    m_frame->clear();
    // There is one item per frame pair. Pairs whose frame id is not found are reported and
    // skipped, so a combo index need not equal the framePairs index.
    for (const CatalogFramePair &pair : rangeColour.framePairs) {
        const CatalogRangeColour *frame = m_catalog.ProductsFile().FindRangeColour(pair.frameRangeColourId);
        if (!frame) {
            varnex::ErrorMessage(kSource, __LINE__);
            continue;
        }
        const QString programme = ProgrammeText(frame->programmeId);
        const QString colour = ColourText(frame->id);
        // The item text is "programme | colour", or the programme alone for a no-colour frame.
        m_frame->addItem(colour == kNoColour ? programme : platform::sformat(u"%s | %s", programme, colour),
                         frame->id);
    }
    selectId(m_frame, select);
}

void CProgFarbeRahmen::SetProgrammFarbe(std::uint32_t rangeColourId, std::uint32_t frameId)
{
    // Id 0 means none and is not looked up.
    const CatalogRangeColour *rc =
        rangeColourId != 0 ? m_catalog.ProductsFile().FindRangeColour(rangeColourId) : nullptr;
    // A range-colour of a withdrawn programme has no programme in the list either.
    const int programmeIndex = rc ? m_catalog.ProductsFile().FindProgrammeIndex(rc->programmeId) : -1;
    if (programmeIndex < 0) {
        // Only a non-zero id that cannot be placed gives the warning; id 0 falls back to the first
        // programme silently.
        if (rangeColourId != 0)
            platform::showMessage(
                QStringLiteral("Fehler beim Einstellen von Programm und Farbe!\nDer erste Eintrag wird eingestellt"),
                platform::PromptIcon::Warning);
        rc = nullptr;
    }
    {
        const QSignalBlocker block(m_programme);
        // Signals are blocked, and the programme index doubles as the combo index.
        m_programme->setCurrentIndex(programmeIndex >= 0 ? programmeIndex : (m_programme->count() > 0 ? 0 : -1));
    }
    // Preselects the stored colour when it was found; otherwise 0 selects the first colour.
    FillFarbeCombo(m_programme->currentIndex(), rc ? rc->id : 0);
    // Sets m_rangeColour from the colour combo and fills the frame combo with its first frame.
    OnFarbeChanged();
    if (rc && m_rangeColour) {
        // The frame combo is filled again to select the requested frame instead of the first. This
        // happens only when the stored colour was found and is current.
        FillRahmenCombo(*m_rangeColour, frameId);
        OnRahmenChanged();
    }
}

void CProgFarbeRahmen::OnProgrammChanged()
{
    // Both results are reset first, so the getters never report a choice from the previous
    // programme.
    m_rangeColour = nullptr;
    m_frameColour = nullptr;
    // With no programme selected, the combos below are emptied and the picture is hidden.
    if (m_programme->currentIndex() < 0) {
        m_colour->clear();
        if (m_frame)
            m_frame->clear();
        ShowFramePicture();
        return;
    }
    FillFarbeCombo(m_programme->currentIndex(), 0);
    OnFarbeChanged();
}

void CProgFarbeRahmen::OnFarbeChanged()
{
    m_rangeColour = nullptr;
    m_frameColour = nullptr;
    // The range colour is looked up by the colour item's id, not by its index.
    if (m_programme->currentIndex() >= 0 && m_colour->currentIndex() >= 0)
        m_rangeColour = m_catalog.ProductsFile().FindRangeColour(selectedId(m_colour));
    if (!m_rangeColour) {
        if (m_frame)
            m_frame->clear();
        ShowFramePicture();
        return;
    }
    // The new range colour's frames are listed with the first one selected.
    FillRahmenCombo(*m_rangeColour, 0);
    OnRahmenChanged();
}

void CProgFarbeRahmen::OnRahmenChanged()
{
    if (m_rangeColour && m_frame) {
        // No frame item means no frame, and the picture then falls back to the range colour's own
        // picture.
        if (m_frame->currentIndex() < 0) {
            m_frameColour = nullptr;
        } else if (const CatalogRangeColour *frame =
                       m_catalog.ProductsFile().FindRangeColour(selectedId(m_frame))) {
            m_frameColour = frame;
        } else {
            platform::showMessage(QStringLiteral("Error CProgFarbeRahmen::FillRahmenCombo"),
                                  platform::PromptIcon::Error);
        }
    }
    ShowFramePicture();
}

std::uint32_t CProgFarbeRahmen::GetProgrammFarbeId() const
{
    return m_rangeColour ? m_rangeColour->id : 0;
}

std::uint32_t CProgFarbeRahmen::GetRahmenId() const
{
    return m_frameColour ? m_frameColour->id : 0;
}

// Picks the picture offset in this order: a non-zero articlePicture first, then the chosen frame's
// pair offset, then the range colour's own offset. A frame missing from the range colour's pairs,
// or an offset of 0, hides the label.
void CProgFarbeRahmen::ShowFramePicture(std::uint32_t articlePicture)
{
    if (!m_picture)
        return;
    if (!m_rangeColour) {
        m_picture->hide();
        return;
    }
    std::uint32_t offset = m_rangeColour->pictureOffset;
    if (articlePicture != 0) {
        offset = articlePicture;
    } else if (m_frameColour) {
        offset = 0;
        bool listed = false;
        for (const CatalogFramePair &pair : m_rangeColour->framePairs) {
            if (pair.frameRangeColourId == m_frameColour->id) {
                offset = pair.pictureOffset;
                listed = true;
                break;
            }
        }
        if (!listed) {
            m_picture->hide();
            return;
        }
    }
    if (offset == 0) {
        m_picture->hide();
        return;
    }
    // The image is looked up in the picture cache by its offset in the products file.
    const QImage image = m_pictures.Picture(m_catalog.ProductsFile(), offset);
    // A picture that does not decode leaves the control as it is.
    if (image.isNull())
        return;
    // The picture is fitted to the label's current size, so a resized label needs another call to
    // refit.
    m_picture->setPixmap(fittedPicture(image, m_picture->size()));
    m_picture->show();
}
