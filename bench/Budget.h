#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace bench {

// One line of the budget: how much one benchmark may cost.
struct BudgetLine {
    std::string benchmark; // "BM_Unlock/1000"
    std::string operation; // what the user waits through, as the table names it
    double target = 0;
    bool absolute = false; // target in milliseconds of the median time, not a ratio
};

// Reads the budget, one line per benchmark: "NAME TARGET OPERATION...", TARGET either "1.5x"
// (the median over pairs of operation / baseline) or "20ms" (the operation's median time).
// Blank lines and lines starting with '#' are skipped. A line that does not parse is an error:
// nullopt, with the line's number in `error`.
std::optional<std::vector<BudgetLine>> ParseBudget(const QString& text, QString* error);
std::optional<std::vector<BudgetLine>> ReadBudget(const QString& path, QString* error);

// The size column of the table: the benchmark's argument ("BM_Unlock/1000" gives "1000").
std::string SizeOf(const std::string& benchmark);

} // namespace bench
