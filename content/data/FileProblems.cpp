/*
 * Both forms of Add end in the one-argument form, which puts the file name in front, logs the
 * line, appends it to the caller's list and counts it.
 */
#include "content/data/FileProblems.h"

#include "engine/core/Log.h"

namespace content {

FileProblems::FileProblems(std::string_view fileName, std::vector<std::string>& out)
    : m_fileName(fileName), m_out(out) {}

void FileProblems::Add(std::string_view where, std::string_view what) {
    Add(std::string(where) + ": " + std::string(what));
}

void FileProblems::Add(std::string_view fault) {
    std::string line = m_fileName + ": " + std::string(fault);
    engine::Log::Error(line);
    // Moved only after logging, since the move gives up the text.
    m_out.push_back(std::move(line));
    ++m_count;
}

}  // namespace content
