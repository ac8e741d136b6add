#pragma once

#include <QString>

#include <optional>

// The formats the tool writes, named by the output's extension.
class OutputFormat {
public:
    enum Kind { Tagged, Version1, Png, Jpeg, Pict, Svg, Pdf };

    // From the extension, in any letter case; nothing for an extension no format has.
    static std::optional<Kind> of(const QString& path);
    [[nodiscard]] static bool isPicture(Kind kind) { return kind != Tagged && kind != Version1; }
    // ".mndr, .mn, .png, .jpg, .pct, .svg ou .pdf", for messages.
    static QString choices();
};
