/*
 * Turns a file's bytes into lines and lines back into bytes, reading and replacing the file whole
 * through ReadWholeFile and WriteWholeFile, and turning a failure into an Exception that names the
 * file.
 */
#include "platform/core/TextFile.h"

#include "platform/core/Exceptions.h"
#include "platform/core/RecordFile.h"

std::vector<AnsiString> SplitLines(const std::string& bytes) {
    std::vector<AnsiString> lines;
    std::size_t start = 0;
    // Stopping once start reaches the end means a final line end adds no empty line.
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
        // A CR followed at once by LF is one line end, so "a\r\nb" gives two lines, not three.
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

std::vector<AnsiString> LoadLinesFromFile(const AnsiString& name) {
    const std::optional<std::string> bytes = ReadWholeFile(name);
    if (!bytes)
        throw Exception("Cannot open file \"" + name + "\"");
    return SplitLines(*bytes);
}

void SaveLinesToFile(const AnsiString& name, const std::vector<AnsiString>& lines) {
    std::string bytes;
    for (const AnsiString& line : lines)
        bytes += line + "\r\n";
    SaveFailure failure;
    // The failure kind picks the message: Write for bytes not written, any other kind reads as
    // Create.
    if (!WriteWholeFile(name, bytes, &failure))
        throw Exception(
            (failure == SaveFailure::Write ? "Cannot write file \"" : "Cannot create file \"") +
            name + "\"");
}
