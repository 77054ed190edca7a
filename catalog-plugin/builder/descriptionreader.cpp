/*
 * Turns the JSON form of a catalog description into a CatalogDescription. readDescription opens
 * and parses the file, resets the output and runs a Reader, whose read walks the top-level keys in
 * a fixed order and fills both the structured lists and the per-category text tables. Typed
 * accessors throw ReadError when a value has the wrong kind; readDescription catches it and turns
 * it into the error text, leaving the output partly filled. Looks from every programme are
 * gathered before any programme is read, and combination pairs come last because their "frames"
 * form is derived from the programmes already read.
 */
#include "catalog-plugin/builder/descriptionreader.h"

#include "catalog-plugin/builder/framepicture.h"
#include "platform/stringformat.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <stdexcept>

namespace catalogbuilder {

namespace {

// The only exception readDescription catches; the message is carried as a std::string and read
// back into the error text there.
class ReadError : public std::runtime_error
{
public:
    explicit ReadError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

// One entry of a programme's "colours", used to expand placeholders and scale list prices of that
// programme's articles and entries; a priceFactor of 1.0 leaves prices unchanged.
struct Colour
{
    int rangeColour = 0;
    QString code;
    QString name;
    double priceFactor = 1.0;
};

// What the pictures of a range-colour are drawn from.
struct Look
{
    Rgb rgb;
    // Taken from the programme's "corner", so every colour of one programme shares it.
    int corner = 0;
};

// Writes through m_d straight into the caller's description, so everything read before a ReadError
// stays there.
class Reader
{
public:
    // `out` must be non-null and outlive the Reader.
    explicit Reader(CatalogDescription *out) : m_d(*out) {}

    void read(const QJsonObject &root)
    {
        // A missing header gives an empty object, so the header fields keep their defaults.
        readHeader(root.value(u"header").toObject());
        // Only overwritten when present; otherwise the CatalogDescription default stays.
        if (root.contains(u"languageSign"))
            m_d.languageSign = string(root, u"languageSign");
        const QJsonObject settings = root.value(u"settings").toObject();
        // Values go through toString, so a non-text value becomes empty text rather than an error.
        for (auto it = settings.begin(); it != settings.end(); ++it)
            m_d.settings.emplace_back(it.key(), it.value().toString());
        // Articles without a producer of their own are the catalog producer's.
        m_producer = settings.value(u"%producer").toString();
        // Each text is stored twice: in the list and in the text table under the id as decimal
        // text; with a duplicate id the list keeps both, the table the later text.
        for (const QJsonValue &v : array(root, u"informations")) {
            const QJsonObject o = v.toObject();
            const int id = integer(o, u"id");
            m_d.informations.push_back({id, string(o, u"text")});
            m_d.texts[TextInformation][QString::number(id)] = string(o, u"text");
        }
        for (const QJsonValue &v : array(root, u"options")) {
            const QJsonObject o = v.toObject();
            const int id = integer(o, u"id");
            m_d.options.push_back({id, string(o, u"text")});
            m_d.texts[TextOption][QString::number(id)] = string(o, u"text");
        }
        for (const QJsonValue &v : array(root, u"devices"))
            readDevice(v.toObject());
        for (const QJsonValue &v : array(root, u"deviceStructure"))
            readStructureEntry(v.toObject());
        // Free articles have no colour: "{c}" and "{colour}" stay literal and "{programme}"
        // becomes empty.
        for (const QJsonValue &v : array(root, u"articles"))
            readArticle(v.toObject(), nullptr, QString());
        // A programme's frames may come from another programme: every look first.
        for (const QJsonValue &v : array(root, u"programmes"))
            readLooks(v.toObject());
        // Second pass; readOffer and pairPicture look up looks of other range colours, which must
        // all be known by now.
        for (const QJsonValue &v : array(root, u"programmes"))
            readProgramme(v.toObject());
        readExtraTexts(root.value(u"texts").toObject());
        // Must come after the programmes, since the "frames" form reads their frame pairs.
        readCombinationPairs(root.value(u"combinationPairs"));
    }

private:
    // --- typed access -------------------------------------------------------
    static QString string(const QJsonObject &o, QStringView key)
    {
        // A missing key gives empty text, but a present null or number throws.
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return QString();
        if (!v.isString())
            throw ReadError(QStringLiteral("\"%1\" must be a text").arg(key));
        return v.toString();
    }
    static int integer(const QJsonObject &o, QStringView key, int fallback = 0)
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return fallback;
        // 3 and 3.0 both give 3; 3.5 or "3" throws.
        if (!v.isDouble() || v.toDouble() != std::floor(v.toDouble()))
            throw ReadError(QStringLiteral("\"%1\" must be a whole number").arg(key));
        return int(std::int64_t(v.toDouble()));
    }
    static QJsonArray array(const QJsonObject &o, QStringView key)
    {
        const QJsonValue v = o.value(key);
        // A missing list reads as empty, so its loop simply does nothing.
        if (v.isUndefined())
            return {};
        if (!v.isArray())
            throw ReadError(QStringLiteral("\"%1\" must be a list").arg(key));
        return v.toArray();
    }
    static Rgb rgb(const QJsonObject &o)
    {
        const QString text = string(o, u"rgb");
        // Exactly "#" plus six hex digits; "#1A2B3C" gives 0x1A2B3C, split into r 0x1A, g 0x2B, b
        // 0x3C. A missing key gives empty text and throws.
        bool ok = text.size() == 7 && text.startsWith(u'#');
        const unsigned value = ok ? text.mid(1).toUInt(&ok, 16) : 0;
        if (!ok)
            throw ReadError(QStringLiteral("\"rgb\" must be a colour \"#RRGGBB\": %1").arg(text));
        return {std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
    }

    // --- parts of the description ------------------------------------------
    void readHeader(const QJsonObject &h)
    {
        const QJsonArray version = array(h, u"version");
        // Elements go through toInt, so a non-number gives 0 without an error; elements past the
        // third are ignored.
        if (version.size() > 0) m_d.versionFirst = version.at(0).toInt();
        if (version.size() > 1) m_d.versionSecond = std::int16_t(version.at(1).toInt());
        if (version.size() > 2) m_d.versionThird = version.at(2).toInt();
        const QStringList date = string(h, u"date").split(u'-');
        // Only a "YYYY-MM-DD" form with three parts is used; anything else leaves the date at its
        // defaults, and non-numeric parts become 0.
        if (date.size() == 3) {
            m_d.year = std::int16_t(date[0].toInt());
            m_d.month = std::uint8_t(date[1].toInt());
            m_d.day = std::uint8_t(date[2].toInt());
        }
        const QStringList time = string(h, u"time").split(u':');
        // "13:05:10" gives 13·3600 + 5·60 + 10 = 47110.
        if (time.size() == 3)
            m_d.seconds = time[0].toInt() * 3600 + time[1].toInt() * 60 + time[2].toInt();
    }

    void readDevice(const QJsonObject &o)
    {
        Device device;
        device.id = integer(o, u"id");
        device.storedName = string(o, u"full");
        const QString key = QString::number(device.id);
        m_d.texts[TextDeviceFull][key] = string(o, u"full");
        // The tree text falls back to the full name when "tree" is absent.
        m_d.texts[TextDeviceTree][key] = o.contains(u"tree") ? string(o, u"tree") : string(o, u"full");
        if (o.contains(u"extras")) {
            // Set whenever the key is present, even for an empty list, so an empty list differs
            // from none.
            device.hasExtrasList = true;
            for (const QJsonValue &v : array(o, u"extras")) {
                const QJsonObject x = v.toObject();
                device.extras.push_back({std::uint32_t(integer(x, u"mask")), string(x, u"key")});
                // Extra texts are keyed by the extra's key, so the same key on another device
                // overwrites the text.
                m_d.texts[TextExtra][string(x, u"key")] = string(x, u"text");
            }
        }
        m_d.devices.push_back(device);
    }

    void readStructureEntry(const QJsonObject &o)
    {
        StructureEntry e;
        e.depth = integer(o, u"depth");
        // An entry is either a device reference or a heading; only headings add a text.
        if (o.contains(u"device")) {
            e.deviceId = integer(o, u"device");
        } else {
            e.key = string(o, u"heading");
            m_d.texts[TextDeviceStructure][e.key] = string(o, u"text");
        }
        m_d.deviceStructure.push_back(e);
    }

    static QString priceText(const QJsonValue &v, double factor)
    {
        // A text passes through as written, without the price factor.
        if (v.isString())
            return v.toString();
        // A missing "listprice" is undefined and throws here, so every article needs one.
        if (!v.isDouble())
            throw ReadError(QStringLiteral("\"listprice\" must be a number or a text"));
        // German notation in the table, as the manufacturer's export writes it.
        const double cents = std::round(v.toDouble() * factor * 100.0);
        return platform::formatFixed(cents / 100.0, 2).replace(u'.', u',');
    }

    void readArticle(const QJsonObject &o, const Colour *colour, const QString &programme)
    {
        Article a;
        a.artno = expand(string(o, u"artno"), colour, programme);
        a.description = string(o, u"description");
        a.ean = expand(string(o, u"ean"), colour, programme);
        a.listPrice = priceText(o.value(u"listprice"), colour ? colour->priceFactor : 1.0);
        a.priceGroup = string(o, u"pricegroup");
        // A present but empty "producer" stays empty; only an absent key falls back.
        a.producer = o.contains(u"producer") ? string(o, u"producer") : m_producer;
        // Articles of a programme colour take the colour's name, and their own "rangecolor" is
        // ignored.
        a.rangeColour = colour ? colour->name : string(o, u"rangecolor");
        m_d.articles.push_back(a);
        if (o.contains(u"path")) {
            QString path = expand(string(o, u"path"), colour, programme);
            // "{description}" is replaced after expand, so a description containing "{c}" or
            // "{programme}" stays literal.
            m_d.structure.push_back({a.artno, path.replace(QStringLiteral("{description}"), a.description)});
        }
    }

    static QString expand(QString text, const Colour *colour, const QString &programme)
    {
        if (colour) {
            text.replace(QStringLiteral("{c}"), colour->code);
            text.replace(QStringLiteral("{colour}"), colour->name);
        }
        // "{programme}" is replaced in every case, with empty text when no programme is given.
        return text.replace(QStringLiteral("{programme}"), programme);
    }

    std::vector<Entry> readEntries(const QJsonArray &entries, const Colour &colour)
    {
        std::vector<Entry> out;
        for (const QJsonValue &v : entries) {
            const QJsonObject o = v.toObject();
            // The first key found in this order decides the kind, so an object with both "part"
            // and "info" becomes a part; parts get the colour's code and name but an empty
            // programme.
            if (o.contains(u"part"))
                out.push_back(Entry::part(expand(string(o, u"part"), &colour, QString())));
            else if (o.contains(u"info"))
                out.push_back(Entry::info(integer(o, u"info")));
            else if (o.contains(u"info2"))
                out.push_back(Entry::secondInfo(integer(o, u"info2")));
            else if (o.contains(u"autoOption"))
                out.push_back(Entry::automaticOption(integer(o, u"autoOption")));
            else if (o.contains(u"covers"))
                out.push_back(Entry::covers(std::uint32_t(integer(o, u"covers"))));
            else if (o.contains(u"frame"))
                out.push_back(Entry::demandedFrame(std::uint32_t(integer(o, u"frame"))));
            else if (o.contains(u"frameOffset"))
                out.push_back(Entry::frameOffset(std::uint32_t(integer(o, u"frameOffset"))));
            else if (o.contains(u"group")) {
                std::vector<Entry::GroupOption> options;
                for (const QJsonValue &g : array(o, u"group")) {
                    const QJsonObject go = g.toObject();
                    Entry::GroupOption option;
                    option.optionId = integer(go, u"option");
                    // An absent "noData" reads as false, so options carry data unless told
                    // otherwise.
                    option.hasData = !go.value(u"noData").toBool();
                    // Recurses, so groups may nest to any depth.
                    option.data = readEntries(array(go, u"entries"), colour);
                    options.push_back(option);
                }
                out.push_back(Entry::propertyGroup(options));
            } else {
                throw ReadError(QStringLiteral("unknown variant entry %1")
                                    .arg(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))));
            }
        }
        return out;
    }

    static std::uint32_t orientation(const QString &text)
    {
        if (text == u"vertical")
            return kVertical;
        if (text == u"horizontal")
            return kHorizontal;
        // A missing orientation counts as both.
        if (text.isEmpty() || text == u"both")
            return kVertical | kHorizontal;
        throw ReadError(QStringLiteral("unknown orientation \"%1\"").arg(text));
    }

    DeviceOffer readOffer(const QJsonObject &o, const Colour &colour)
    {
        DeviceOffer offer;
        offer.deviceId = integer(o, u"device");
        const QJsonObject picture = o.value(u"framePicture").toObject();
        const auto look = m_looks.find(colour.rangeColour);
        for (const QJsonValue &v : array(o, u"variants")) {
            const QJsonObject vo = v.toObject();
            Variant variant;
            // Orientation bits are OR-ed with the "extras" mask into one key.
            variant.key = orientation(string(vo, u"orientation")) | std::uint32_t(integer(vo, u"extras"));
            variant.entries = readEntries(array(vo, u"entries"), colour);
            // Without a "framePicture" object or a look for this range colour the variant is kept
            // unsplit and without a picture.
            if (picture.isEmpty() || look == m_looks.end()) {
                offer.variants.push_back(variant);
                continue;
            }
            // A frame looks different upright and lying: a variant for both
            // orientations becomes one for each, each with its picture.
            FrameShape shape;
            // Absent "gangs" gives a one-gang frame.
            shape.gangs = integer(picture, u"gangs", 1);
            // A label field is drawn when the variant's key shares any bit with the "labelExtras"
            // mask.
            shape.labelField = (variant.key & std::uint32_t(integer(picture, u"labelExtras"))) != 0;
            shape.sealed = picture.value(u"sealed").toBool();
            // A key with both bits gives two variants, vertical first; a key with one bit gives
            // one, and a key with neither gives none.
            for (const std::uint32_t side : {kVertical, kHorizontal}) {
                if (!(variant.key & side))
                    continue;
                Variant one = variant;
                one.key = (variant.key & ~(kVertical | kHorizontal)) | side;
                shape.horizontal = side == kHorizontal;
                // The picture entry goes after the variant's own entries; an encoder failure
                // throws through checked.
                one.entries.push_back(Entry::framePicture(checked(frameArticlePicture(look->rgb, look->corner, shape))));
                offer.variants.push_back(one);
            }
        }
        return offer;
    }

    void readLooks(const QJsonObject &programme)
    {
        const int corner = integer(programme, u"corner");
        for (const QJsonValue &v : array(programme, u"colours")) {
            const QJsonObject c = v.toObject();
            // Only colours with "rgb" get a look; a range-colour id seen again in a later
            // programme replaces the earlier look.
            if (c.contains(u"rgb"))
                m_looks.insert(integer(c, u"rangeColour"), Look{rgb(c), corner});
        }
    }

    // The picture of an insert range-colour with one of its frames; none
    // when either has no colour to draw.
    QByteArray pairPicture(int insert, int frame) const
    {
        const auto i = m_looks.find(insert);
        const auto f = m_looks.find(frame);
        if (i == m_looks.end() || f == m_looks.end())
            return {};
        // Drawn with the frame colour's corner, not the insert's.
        return checked(framePicture(f->rgb, i->rgb, f->corner));
    }

    static QByteArray checked(const QByteArray &jpeg)
    {
        // Turns an encoder failure into a ReadError, so the whole read fails instead of storing an
        // empty picture.
        if (jpeg.isEmpty())
            throw ReadError(QStringLiteral("cannot encode a picture"));
        return jpeg;
    }

    void readProgramme(const QJsonObject &o)
    {
        Programme p;
        p.id = integer(o, u"id");
        // A programme is offered unless "offered" is false.
        p.offered = o.value(u"offered").toBool(true);
        p.printName = string(o, u"print");
        p.selectionName = string(o, u"selection");
        m_d.texts[TextProgrammePrint][QString::number(p.id)] = p.printName;
        m_d.texts[TextProgrammeSelection][QString::number(p.id)] =
            p.selectionName.isEmpty() ? p.printName : p.selectionName;

        std::vector<Colour> colours;
        std::vector<QJsonObject> colourObjects;
        for (const QJsonValue &v : array(o, u"colours")) {
            const QJsonObject c = v.toObject();
            Colour colour;
            colour.rangeColour = integer(c, u"rangeColour");
            colour.code = string(c, u"code");
            colour.name = string(c, u"name");
            // A missing or non-number factor gives 1.0 silently.
            colour.priceFactor = c.value(u"priceFactor").toDouble(1.0);
            m_d.texts[TextSelectionColour][QString::number(colour.rangeColour)] =
                colour.name.isEmpty() ? QStringLiteral("__") : colour.name;
            colours.push_back(colour);
            colourObjects.push_back(c);
        }

        const QJsonValue frameColours = o.value(u"frameColours");
        for (std::size_t i = 0; i < colours.size(); ++i) {
            RangeColour rc;
            rc.id = colours[i].rangeColour;
            rc.storedName = colours[i].name;
            // An absent "offers" gives 3.
            rc.offers = std::uint32_t(integer(colourObjects[i], u"offers", 3));
            if (const auto look = m_looks.find(rc.id); look != m_looks.end())
                rc.picture = checked(insertPicture(look->rgb, look->corner));
            std::vector<int> frames;
            // A list names the frame range colours; "all" pairs with every colour of this
            // programme including itself; anything else pairs only with itself. With colours 10
            // and 20 and "all", colour 10 gets pairs (10,10) and (10,20).
            if (frameColours.isArray()) {
                for (const QJsonValue &f : frameColours.toArray())
                    frames.push_back(f.toInt());
            } else if (frameColours.toString() == u"all") {
                for (const Colour &c : colours)
                    frames.push_back(c.rangeColour);
            } else {
                frames.push_back(rc.id);
            }
            for (int frame : frames)
                rc.framePairs.push_back({frame, pairPicture(rc.id, frame)});
            for (const QJsonValue &d : array(o, u"devices")) {
                const QJsonObject offer = d.toObject();
                const QJsonArray only = array(offer, u"colours");
                // An offer's "colours" list limits it to those range-colour ids; an empty or
                // absent list offers it for every colour.
                if (!only.isEmpty() && !only.contains(QJsonValue(rc.id)))
                    continue;
                rc.devices.push_back(readOffer(offer, colours[i]));
            }
            p.rangeColours.push_back(rc);
            // The article list is read once per colour, so N articles and three colours give 3N
            // articles, told apart by "{c}" in their numbers.
            for (const QJsonValue &a : array(o, u"articles"))
                readArticle(a.toObject(), &colours[i], p.printName);
        }
        // The programme is added after its articles, which are already in m_d.articles.
        m_d.programmes.push_back(p);
    }

    void readExtraTexts(const QJsonObject &texts)
    {
        const struct { const char16_t *name; TextCategory category; } names[] = {
            {u"deviceStructure", TextDeviceStructure}, {u"componentStructure", TextComponentStructure},
            {u"unitColours", TextUnitColour},
        };
        for (const auto &n : names) {
            const QJsonObject o = texts.value(n.name).toObject();
            for (auto it = o.begin(); it != o.end(); ++it)
                m_d.texts[n.category][it.key()] = it.value().toString();
        }
    }

    void readCombinationPairs(const QJsonValue &v)
    {
        if (v.isArray()) {
            for (const QJsonValue &pair : v.toArray())
                m_d.combinationPairs.emplace_back(pair.toArray().at(0).toInt(), pair.toArray().at(1).toInt());
        } else if (v.toString() == u"frames") {
            for (const Programme &p : m_d.programmes) {
                if (!p.offered)
                    continue;
                for (const RangeColour &rc : p.rangeColours)
                    for (const FramePair &f : rc.framePairs)
                        m_d.combinationPairs.emplace_back(rc.id, f.frameRangeColourId);
            }
        }
    }

    // From the "%producer" setting; stays empty when absent.
    QString m_producer;
    QHash<int, Look> m_looks;  // range-colour id -> its colour and corner
    CatalogDescription &m_d;
};

}  // namespace

// `error` may be null; `out` must not be.
bool readDescription(const QString &path, CatalogDescription *out, QString *error)
{
    QString ignored;
    QString *err = error ? error : &ignored;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *err = QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject()) {
        *err = QStringLiteral("%1: %2 at offset %3").arg(path, parseError.errorString()).arg(parseError.offset);
        return false;
    }
    *out = CatalogDescription();
    try {
        Reader(out).read(doc.object());
    } catch (const ReadError &e) {
        *err = QStringLiteral("%1: %2").arg(path, QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

}  // namespace catalogbuilder
