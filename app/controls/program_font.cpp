/*
 * Settles which font family the program draws its texts in and makes fonts of it. Where fontconfig
 * is built in, the match can be started early on another thread; the first request for the family
 * then waits for that result, or does the match itself if none was started. The answer is kept for
 * the rest of the run, so an early start helps only before that first request.
 */
#include "app/controls/program_font.h"

#include <future>

#include <QByteArray>

#include "app/platform/app_constants.h"

#if defined(VELQUOR_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace velquor::app {
namespace {

// The family of the face fontconfig matches for `family`, as Qt's own fallback search would
// find it first; `family` itself where nothing matches or fontconfig does not choose the fonts.
QString matched_family(const QString& family) {
#if defined(VELQUOR_FONTCONFIG)
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    // Both substitutions have to precede FcFontMatch, which expects a pattern already completed by
    // the configuration's rules and the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    QString matched = family;
    FcChar8* matched_name = nullptr;
    // The name points into `match`, so it is copied to a QString before the pattern is destroyed.
    if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &matched_name) == FcResultMatch)
        matched = QString::fromUtf8(reinterpret_cast<const char*>(matched_name));
    if (match != nullptr) FcPatternDestroy(match);
    return matched;
#else
    return family;
#endif
}

std::future<QString>& family_lookup() {
    static std::future<QString> lookup;
    return lookup;
}

}  // namespace

void start_program_font_lookup() {
#if defined(VELQUOR_FONTCONFIG)
    if (!family_lookup().valid())
        family_lookup() = std::async(std::launch::async,
                                     [] { return matched_family(QString::fromUtf8(font_family)); });
#endif
}

const QString& program_font_family() {
    // get() empties the future and may be called once; the static's single initialisation sees to
    // that.
    static const QString family = family_lookup().valid()
                                      ? family_lookup().get()
                                      : matched_family(QString::fromUtf8(font_family));
    return family;
}

QFont program_font(int points, QFont::Weight weight) {
    return QFont(program_font_family(), points, weight);
}

}  // namespace velquor::app
