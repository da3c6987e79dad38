#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace content {

// The faults of one data file, each logged as an error as it is found and
// kept as "<file>: <where>: <what>".
class FileProblems {
public:
    // `out` must outlive this object.
    FileProblems(std::string_view fileName, std::vector<std::string>& out);

    void Add(std::string_view where, std::string_view what);
    void Add(std::string_view fault);
    bool Any() const { return m_count > 0; }

private:
    std::string m_fileName;
    std::vector<std::string>& m_out;
    int m_count = 0;
};

}  // namespace content
