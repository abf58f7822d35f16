#include "app/collect/CollectorSettings.h"

namespace varnolt::app {

QStringList ChangeFrequencyChoices() {
    return {QStringLiteral("Always"),  QStringLiteral("Hourly"), QStringLiteral("Daily"), QStringLiteral("Weekly"),
            QStringLiteral("Monthly"), QStringLiteral("Yearly"), QStringLiteral("Never")};
}

QStringList MaxURLLengthChoices() {
    return {QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("500")};
}

} // namespace varnolt::app
