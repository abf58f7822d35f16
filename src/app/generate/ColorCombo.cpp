/*
 * Fills a combo box with named colours and a trailing Custom entry, each item carrying its hex
 * value as data and a drawn swatch as icon. SetStoredColor selects the matching entry or loads the
 * colour into Custom, and Chosen opens the colour dialog for Custom. After either call the tooltip
 * holds the current value with a leading "#", which Color() returns, and previous_ holds the index
 * to fall back to.
 */
#include "app/generate/ColorCombo.h"

#include <QPainter>

#include "app/shell/Dialogs.h"
#include "app/shell/ShownText.h"
#include "generate/ColorValue.h"

namespace varnolt::app {

namespace {

constexpr int kValueRole = Qt::UserRole;

QColor FromValue(const QString& value) {
    const auto colour = HexToColor(value.toStdString());
    // Text that does not parse gives an invalid QColor, which ColorSwatch draws as the striped
    // swatch.
    if (!colour) return {};
    return QColor(GetRed(*colour), GetGreen(*colour), GetBlue(*colour));
}

QString ToValue(const QColor& colour) {
    // Packs red into the low byte, green into the next and blue into the third, so pure red is
    // 0x0000FF before ColorToHex formats it.
    const std::uint32_t value = static_cast<std::uint32_t>(colour.red()) |
                                (static_cast<std::uint32_t>(colour.green()) << 8) |
                                (static_cast<std::uint32_t>(colour.blue()) << 16);
    return QString::fromStdString(ColorToHex(value));
}

} // namespace

QPixmap ColorSwatch(const QColor& colour) {
    QImage image(16, 16, QImage::Format_RGB32);
    if (colour.isValid()) {
        image.fill(colour);
    } else {
        image.fill(Qt::white);
        for (int x = 0; x < 16; ++x) {
            // Columns 0 to 4 are red, 5 to 9 green and 10 to 15 blue; the frame loop below then
            // paints over the edges.
            const QColor stripe = x <= 4 ? Qt::red : x <= 9 ? Qt::green : Qt::blue;
            for (int y = 0; y < 16; ++y) image.setPixelColor(x, y, stripe);
        }
    }
    for (int i = 0; i < 16; ++i) {
        image.setPixelColor(i, 0, Qt::black);
        image.setPixelColor(i, 15, Qt::black);
        image.setPixelColor(0, i, Qt::black);
        image.setPixelColor(15, i, Qt::black);
    }
    return QPixmap::fromImage(image);
}

ColorCombo::ColorCombo(const QString& objectName, const std::vector<ColorEntry>& entries, QWidget* parent)
    : QComboBox(parent) {
    setObjectName(objectName);
    setIconSize(QSize(16, 16));
    setMaxVisibleItems(16);
    setMinimumContentsLength(12);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The colour names are the colour list's own (a data file); the custom
    // entry, last, is the program's text.
    const QString custom = Shown(kCustomColorName);
    for (const auto& entry : entries) {
        const QString value = QString::fromStdString(entry.value);
        const bool isCustom = entry.name == kCustomColorName.source;
        addItem(QIcon(ColorSwatch(FromValue(value))), isCustom ? custom : QString::fromStdString(entry.name), value);
    }
    // Appends Custom unless the list already ends with it, so the last item, CustomIndex(), is
    // Custom; its empty value means no custom colour yet.
    if (count() == 0 || itemText(CustomIndex()) != custom) addItem(QIcon(ColorSwatch({})), custom, QString());
    connect(this, &QComboBox::activated, this, &ColorCombo::Chosen);
}

void ColorCombo::SetStoredColor(const QString& stored) {
    std::vector<ColorEntry> entries;
    entries.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i)
        entries.push_back({itemText(i).toStdString(), itemData(i, kValueRole).toString().toStdString()});
    const int index = FindColorEntry(entries, stored.toStdString());
    // A match on Custom itself falls to the else branch, so the stored value replaces Custom's
    // data.
    if (index >= 0 && index < CustomIndex()) {
        setCurrentIndex(index);
    } else {
        // A colour off the list, or no colour at all (shown as white).
        const QColor colour = FromValue(QString(stored).remove(QLatin1Char('#')));
        SetCustom(colour.isValid() ? colour : QColor(Qt::white));
        setCurrentIndex(CustomIndex());
    }
    // Records the shown index so that a cancelled first custom pick can return to it.
    previous_ = currentIndex();
    setToolTip(QStringLiteral("#") + itemData(currentIndex(), kValueRole).toString());
}

void ColorCombo::SetCustom(const QColor& colour) {
    setItemIcon(CustomIndex(), QIcon(ColorSwatch(colour)));
    setItemData(CustomIndex(), ToValue(colour), kValueRole);
}

void ColorCombo::Chosen(int index) {
    if (index == CustomIndex()) {
        QString value = itemData(index, kValueRole).toString();
        // An earlier custom colour seeds the dialog; with none yet, it opens on white.
        const QColor initial = value.isEmpty() ? QColor(Qt::white) : FromValue(value);
        const QColor picked = Dialogs::Colour(this, tr("Choose Custom Color..."), initial);
        // A cancel after a custom colour was already set keeps Custom selected with that colour.
        if (picked.isValid()) {
            SetCustom(picked);
        } else if (value.isEmpty()) {
            // Cancelled before any custom colour was chosen: keep the last one.
            setCurrentIndex(previous_);
            index = previous_;
        }
    }
    // Both paths end here, so the tooltip always names the item now shown.
    previous_ = index;
    setToolTip(QStringLiteral("#") + itemData(index, kValueRole).toString());
}

} // namespace varnolt::app
