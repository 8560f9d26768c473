#pragma once
// A data file at the table limits, 5000 samples by 100 columns, written once
// per benchmark run into the temporary folder: varied symbol codes and a
// missing value in every tenth sample of column 7.

#include <filesystem>
#include <fstream>
#include <string>

namespace kalvora::bench {

inline const std::filesystem::path& LimitDataFile() {
    static const std::filesystem::path path = [] {
        const auto p = std::filesystem::temp_directory_path() / "kalvora_bench_limits.KVD";
        std::string bytes = "100,5000,0,\r\n\"SAMPLE\",\"SYMBOL\",\"COLOR\",";
        for (int e = 1; e <= 100; ++e) bytes += "\"C" + std::to_string(e) + "\",";
        bytes += "\r\n";
        for (int s = 1; s <= 5000; ++s) {
            bytes += "\"S" + std::to_string(s) + "\"," + std::to_string(s % 12 + 1) + ",2,1,";
            for (int e = 1; e <= 100; ++e)
                bytes += (e == 7 && s % 10 == 0) ? std::string("-12345.67,") : std::to_string(s * 0.37 + e * 1.13) + ",";
            bytes += "\r\n";
        }
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }();
    return path;
}

}  // namespace kalvora::bench
