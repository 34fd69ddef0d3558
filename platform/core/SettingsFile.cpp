#include "platform/core/SettingsFile.h"

#include "platform/core/LockFile.h"
#include "platform/core/RecordFile.h"
#include "platform/core/RegularFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>

namespace SettingsFile {

namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The text a value holds: blanks before it and unquoted blanks after it go,
// quotes and backslash escapes are undone, an unquoted ';' starts a comment.
// Unlike QSettings, an unquoted comma does not make a list: a hand-written
// "Karachi, Pakistan" reads as that text.
QString UnescapedValue(const QString& s) {
    QString out;
    qsizetype i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    qsizetype keep = 0;  // what an escape or a quote produced is never trimmed
    bool inQuotes = false, quoted = false;
    while (i < s.size()) {
        const QChar c = s[i++];
        if (c == u';' && !inQuotes)
            break;
        if (c == u'"') {
            inQuotes = !inQuotes;
            quoted = true;
            if (!inQuotes)  // blanks after a closing quote are no part of the text
                while (i < s.size() && IsBlank(s[i]))
                    ++i;
            keep = out.size();
            continue;
        }
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (i >= s.size())
            break;
        const QChar e = s[i++];
        static constexpr char16_t kSimple[][2] = {{u'a', u'\a'},  {u'b', u'\b'}, {u'f', u'\f'},
                                                  {u'n', u'\n'},  {u'r', u'\r'}, {u't', u'\t'},
                                                  {u'v', u'\v'},  {u'"', u'"'},  {u'?', u'?'},
                                                  {u'\'', u'\''}, {u'\\', u'\\'}};
        bool simple = false;
        for (const auto& [letter, code] : kSimple)
            if (e == letter) {
                out += QChar(code);
                simple = true;
            }
        const bool hex = e == u'x' && i < s.size() && HexValue(s[i]) >= 0;
        if (!simple && (hex || (e >= u'0' && e <= u'7'))) {
            // \x and hex digits, or octal digits, as long as they go on.
            const int base = hex ? 16 : 8;
            char32_t code = hex ? 0 : e.unicode() - u'0';
            while (i < s.size() && HexValue(s[i]) >= 0 && HexValue(s[i]) < base)
                code = (code * base + static_cast<char32_t>(HexValue(s[i++]))) & 0xFFFF;
            out += QChar(static_cast<char16_t>(code));
        }
        // Any other escaped character is dropped, as QSettings drops it.
        keep = out.size();
    }
    if (!quoted)
        while (out.size() > keep && IsBlank(out.back()))
            out.chop(1);
    if (out.startsWith(QLatin1String("@@")))
        return out.mid(1);
    if (out == QLatin1String("@Invalid()"))
        return {};
    return out;
}

// The value as QSettings writes a string: '@' doubled at the start, control
// characters, quotes and backslashes escaped, and the whole in quotes when it
// holds ';', ',' or '=' or begins or ends with a blank.
QByteArray EscapedValue(const QString& value) {
    const QString s = value.startsWith(u'@') ? u'@' + value : value;
    QByteArray out;
    bool needsQuotes = false;
    bool escapeHexDigit = false;  // after "\x.." a hex digit would join the number
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (u == u';' || u == u',' || u == u'=')
            needsQuotes = true;
        if (escapeHexDigit && HexValue(s[i]) >= 0) {
            out += "\\x" + QByteArray::number(u, 16);
            continue;
        }
        escapeHexDigit = false;
        switch (u) {
        case u'\0':
            out += "\\0";
            escapeHexDigit = true;
            break;
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
        case u'\\':
            out += '\\';
            out += static_cast<char>(u);
            break;
        default:
            if (u <= 0x1F) {
                out += "\\x" + QByteArray::number(u, 16);
                escapeHexDigit = true;
            } else if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
                out += s.mid(i, 2).toUtf8();
                ++i;
            } else {
                out += QString(s[i]).toUtf8();
            }
        }
    }
    if (needsQuotes || out.startsWith(' ') || out.endsWith(' '))
        return '"' + out + '"';
    return out;
}

// One line of the file, as far as the store cares.
struct Line {
    enum Kind { Other, Section, Value } kind = Other;
    QString name;   // the section's or the value's name
    QString value;  // the raw text after '=' (Value lines)
};

Line Parse(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    if (text.endsWith(u'\r'))
        text.chop(1);
    text = text.trimmed();
    Line line;
    if (text.isEmpty() || text.startsWith(u';') || text.startsWith(u'#'))
        return line;
    if (text.startsWith(u'[')) {
        const qsizetype end = text.indexOf(u']');
        line.kind = Line::Section;
        line.name = text.mid(1, end < 0 ? -1 : end - 1).trimmed();
        return line;
    }
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return line;
    line.kind = Line::Value;
    line.name = text.left(equals).trimmed();
    line.value = text.mid(equals + 1);
    return line;
}

// Values before any section header belong to the key itself, as do those
// under "[General]" in any letter case.
bool SameSection(const QString& inFile, const QString& wanted) {
    const auto isTop = [](const QString& s) {
        return s.isEmpty() || s.compare(QLatin1String(TopSection), Qt::CaseInsensitive) == 0;
    };
    return isTop(wanted) ? isTop(inFile) : inFile == wanted;
}

struct Contents {
    Status status = Status::Missing;  // Found once the file was read
    QList<QByteArray> lines;          // without their '\n'
};

Contents Load(const QString& path) {
    Contents c;
    const std::string name = QFile::encodeName(path).toStdString();
    if (!FileExists(name))
        return c;
    // Only a regular file is opened: a FIFO would be waited on for ever, and
    // opening a device alone may act on it. A folder is a store that cannot
    // be read.
    if (!RegularFile::IsRegularOrMissing(name.c_str())) {
        c.status = QFileInfo(path).isDir() ? Status::Unreadable : Status::NotRegular;
        return c;
    }
    const std::optional<std::string> bytes = ReadWholeFile(name);
    if (!bytes) {
        c.status = Status::Unreadable;
        return c;
    }
    c.status = Status::Found;
    QByteArray all = QByteArray::fromStdString(*bytes);
    if (all.endsWith('\n'))
        all.chop(1);
    if (!all.isEmpty())
        c.lines = all.split('\n');
    return c;
}

// Sets one value in the lines: its line is the one a reader takes, the
// last of its name in the section, and lines of that name before it go, so
// that no reader can take an old value; a new value goes after the last one
// of the section's last stretch, or under a new header at the end.
void Change(QList<QByteArray>& lines, const QString& section, const QString& name,
            const QString& value) {
    const QByteArray newLine = name.toUtf8() + '=' + EscapedValue(value);
    QList<qsizetype> own;  // the value's lines, front to back
    qsizetype after = -1;
    QString current;
    bool inSection = SameSection(current, section);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line line = Parse(lines[i]);
        if (line.kind == Line::Section) {
            current = line.name;
            inSection = SameSection(current, section);
            if (inSection)
                after = i + 1;
        } else if (line.kind == Line::Value && inSection) {
            after = i + 1;
            if (line.name == name)
                own.append(i);
        }
    }
    // New lines end as the file's first line does.
    const QByteArray cr = !lines.isEmpty() && lines.front().endsWith('\r') ? "\r" : "";
    if (!own.isEmpty()) {
        lines[own.back()] = newLine + cr;
        for (qsizetype k = own.size() - 2; k >= 0; --k)
            lines.removeAt(own[k]);
    } else if (after >= 0) {
        lines.insert(after, newLine + cr);
    } else {
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
            lines.append(cr);
        lines.append('[' + section.toUtf8() + ']' + cr);
        lines.append(newLine + cr);
    }
}

}  // namespace

QString UserStorePath(const QString& organisation, const QString& application) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           organisation + u'/' + application + QLatin1String(".conf");
}

Value Read(const QString& path, const QString& section, const QString& name) {
    return Read(path, section, std::vector<QString>{name}).front();
}

std::vector<Value> Read(const QString& path, const QString& section,
                        const std::vector<QString>& names) {
    const Contents c = Load(path);
    std::vector<Value> values(names.size());
    if (c.status != Status::Found) {
        for (Value& v : values)
            v.status = c.status;
        return values;
    }
    QString current;
    for (const QByteArray& bytes : c.lines) {
        const Line line = Parse(bytes);
        if (line.kind == Line::Section)
            current = line.name;
        if (line.kind != Line::Value || !SameSection(current, section))
            continue;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (line.name == names[i]) {
                // A value given twice reads as its last line, as QSettings reads it.
                values[i].status = Status::Found;
                values[i].text = UnescapedValue(line.value);
            }
    }
    return values;
}

bool Write(const QString& path, const QString& section, const std::vector<Setting>& values) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const LockFile lock(QFile::encodeName(path + QLatin1String(".lock")).toStdString());
    if (!lock.Held())
        return false;
    Contents c = Load(path);
    // Never replace a file that could not be read: every value would go.
    if (c.status != Status::Found && c.status != Status::Missing)
        return false;
    for (const Setting& v : values)
        Change(c.lines, section, v.name, v.value);
    const QByteArray bytes = c.lines.join('\n') + '\n';
    return WriteWholeFile(QFile::encodeName(path).toStdString(), bytes.toStdString());
}

bool Write(const QString& path, const QString& section, const QString& name, const QString& value) {
    return Write(path, section, {{name, value}});
}

}  // namespace SettingsFile
