/*
 * Collects report rows with their verdicts and prints them as a fixed-width table, together with
 * the formatting, median and maximum helpers the benchmarks share.
 */
#include "BenchTable.h"

#include <algorithm>
#include <cstdio>

void BenchTable::add(std::string name, std::string value, int runs, std::string target,
                     std::optional<bool> pass, std::string detail) {
    // An empty target yields "info" whatever pass holds; a target with nullopt yields "n/a".
    std::string verdict = target.empty() ? "info" : pass ? (*pass ? "PASS" : "FAIL") : "n/a";
    m_rows.push_back({std::move(name), std::move(value), runs, std::move(target),
                      std::move(verdict), std::move(detail)});
}

int BenchTable::print(const std::string& heading) const {
    // The name column is at least 11 wide, the width of the "measurement" header.
    std::size_t nameWidth = 11;
    for (const Row& row : m_rows)
        nameWidth = std::max(nameWidth, row.name.size());
    const int width = static_cast<int>(nameWidth);
    std::printf("\n%s\n", heading.c_str());
    std::printf("%-*s %12s %4s %14s  %-7s %s\n", width, "measurement", "median", "N", "target",
                "verdict", "detail");
    std::printf("%s\n",
                std::string(nameWidth + 1 + 12 + 1 + 4 + 1 + 14 + 2 + 7 + 1 + 40, '-').c_str());
    int failures = 0;
    for (const Row& row : m_rows) {
        const std::string runs = row.runs > 0 ? std::to_string(row.runs) : "-";
        std::printf("%-*s %12s %4s %14s  %-7s %s\n", width, row.name.c_str(), row.value.c_str(),
                    runs.c_str(), row.target.empty() ? "-" : row.target.c_str(),
                    row.verdict.c_str(), row.detail.c_str());
        // Only rows whose verdict is FAIL add to the count that print returns.
        failures += row.verdict == "FAIL";
    }
    std::printf("\n%s\n",
                failures == 0
                    ? "All targets met."
                    : (std::to_string(failures) + " target(s) FAILED (see FAIL above).").c_str());
    return failures;
}

std::string BenchTable::format(const char* pattern, double value) {
    char text[64];
    // Output longer than 63 characters is truncated by snprintf.
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

double BenchTable::median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count averages the two middle values, so {1, 3, 4, 9} gives 3.5. An empty list gives
    // 0.
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double BenchTable::maxOf(const std::vector<double>& values) {
    // An empty list gives 0.
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}
