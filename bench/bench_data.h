#pragma once
// Data files for the benchmarks, written once per run into the temporary
// folder: n samples by 100 columns, varied symbol codes and a missing value
// in every tenth sample of column 7.  The one at the table limits has 5000
// samples (3.96 MB).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace kalvora::bench {

inline const std::filesystem::path& DataFile(int samples) {
    static std::map<int, std::filesystem::path> files;
    auto it = files.find(samples);
    if (it != files.end()) return it->second;
    const auto p = std::filesystem::temp_directory_path() / ("kalvora_bench_" + std::to_string(samples) + "x100.KVD");
    std::string bytes = "100," + std::to_string(samples) + ",0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",";
    for (int e = 1; e <= 100; ++e) bytes += "\"C" + std::to_string(e) + "\",";
    bytes += "\r\n";
    for (int s = 1; s <= samples; ++s) {
        bytes += "\"S" + std::to_string(s) + "\"," + std::to_string(s % 12 + 1) + ",2,1,";
        for (int e = 1; e <= 100; ++e)
            bytes += (e == 7 && s % 10 == 0) ? std::string("-12345.67,") : std::to_string(s * 0.37 + e * 1.13) + ",";
        bytes += "\r\n";
    }
    std::ofstream(p, std::ios::binary) << bytes;
    return files.emplace(samples, p).first->second;
}

inline const std::filesystem::path& LimitDataFile() { return DataFile(5000); }

}  // namespace kalvora::bench
