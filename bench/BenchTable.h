#pragma once

#include <optional>
#include <string>
#include <vector>

// The report every benchmark prints: one row a measurement, its median against its target.
class BenchTable {
public:
    struct Row {
        std::string name;
        std::string value;  // median, with its unit
        int runs = 0;       // 0: not a measurement over runs
        std::string target; // empty: information only
        std::string verdict;
        std::string detail;
    };

    // A target without a verdict (nullopt) reads "n/a"; no target, "info".
    void add(std::string name, std::string value, int runs, std::string target,
             std::optional<bool> pass, std::string detail = {});
    // Prints the heading, the rows and how many targets failed; returns that number.
    int print(const std::string& heading) const;
    [[nodiscard]] const std::vector<Row>& rows() const { return m_rows; }

    static std::string format(const char* pattern, double value);
    static double median(std::vector<double> values);
    static double maxOf(const std::vector<double>& values);

private:
    std::vector<Row> m_rows;
};
