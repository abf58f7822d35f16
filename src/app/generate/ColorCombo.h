#pragma once

#include <QComboBox>
#include <QPixmap>

#include <vector>

#include "generate/ColorList.h"

namespace varnolt::app {

// A 16x16 swatch of a colour with a one-pixel black frame; the "Custom..."
// swatch (red, green and blue stripes) for an invalid colour.
QPixmap ColorSwatch(const QColor& colour);

// A colour choice of the static sitemap: the colour list's entries with
// their swatches, then "Custom...", which asks for a colour with the colour
// dialog. The chosen colour is the tooltip text ("#RRGGBB").
class ColorCombo : public QComboBox {
    Q_OBJECT

public:
    ColorCombo(const QString& objectName, const std::vector<ColorEntry>& entries, QWidget* parent = nullptr);

    // Shows a stored colour: its named entry, or "Custom..." carrying it.
    // Never opens the colour dialog.
    void SetStoredColor(const QString& stored);
    // "#RRGGBB".
    QString Color() const { return toolTip(); }

private:
    void Chosen(int index);
    void SetCustom(const QColor& colour);
    int CustomIndex() const { return count() - 1; }

    int previous_ = 0;
};

} // namespace varnolt::app
