/*
 * Reads the benchmark budget into BudgetLine records. ReadBudget loads a file as UTF-8 and passes
 * its text to ParseBudget, which matches each line that is not blank or a comment against one
 * pattern and stops at the first line that fails. SizeOf gives the table's size column from a
 * benchmark name.
 */
#include "bench/Budget.h"

#include <QFile>
#include <QRegularExpression>

namespace bench {

std::optional<std::vector<BudgetLine>> ParseBudget(const QString& text, QString* error) {
    // A name without spaces, a number with optional decimals directly followed by x or ms, then
    // the operation, with trailing spaces dropped. For example, "BM_Unlock/1000 1.5x Unlock" gives
    // a ratio target of 1.5.
    static const QRegularExpression line(
        QStringLiteral(R"(^(\S+)\s+([0-9]+(?:\.[0-9]+)?)(x|ms)\s+(\S.*?)\s*$)"));
    std::vector<BudgetLine> lines;
    const QStringList all = text.split(QLatin1Char('\n'));
    for (int i = 0; i < all.size(); ++i) {
        const QString trimmed = all[i].trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
            continue;
        const QRegularExpressionMatch m = line.match(trimmed);
        if (!m.hasMatch()) {
            // i + 1 gives the 1-based line number, counting blank and comment lines too.
            if (error)
                *error = QStringLiteral("line %1: expected NAME TARGET(x|ms) OPERATION: %2")
                             .arg(i + 1)
                             .arg(trimmed);
            return std::nullopt;
        }
        BudgetLine b;
        b.benchmark = m.captured(1).toStdString();
        b.target = m.captured(2).toDouble();
        b.absolute = m.captured(3) == QLatin1String("ms");
        b.operation = m.captured(4).toStdString();
        lines.push_back(std::move(b));
    }
    return lines;
}

std::optional<std::vector<BudgetLine>> ReadBudget(const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + QStringLiteral(": ") + f.errorString();
        return std::nullopt;
    }
    return ParseBudget(QString::fromUtf8(f.readAll()), error);
}

// Only the first slash counts: "BM_Unlock/1000" gives "1000", and a name with no slash gives "-".
std::string SizeOf(const std::string& benchmark) {
    const size_t slash = benchmark.find('/');
    return slash == std::string::npos ? std::string("-") : benchmark.substr(slash + 1);
}

} // namespace bench
