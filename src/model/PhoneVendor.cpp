/*
 * Keeps the texts for each maker in one table, indexed by the enumeration's value, from which the
 * raw text, display name, battery steps and guide address are read. The table holds untranslated
 * literals; translation happens when a text is asked for. Guessing a maker from a phone's name is
 * separate: it walks an ordered keyword list and does not consult the table.
 */
#include "model/PhoneVendor.h"

#include "model/ProductAddresses.h"

#include <QCoreApplication>

namespace nimbrel {

namespace {

// Looks the text up at the time of the call and returns it unchanged when there is no translation.
// The source is decoded as UTF-8, which the arrows and curly quotes in the table need.
QString tr(const char* text)
{
    return QCoreApplication::translate("PhoneVendor", text);
}

struct VendorFacts {
    const char* raw;
    const char* displayName;
    // A row may list fewer than three steps: the rest of the array is then null, as with the third
    // place for `google`. A fourth step needs a larger array.
    std::array<const char*, 3> steps; // unused places are null
};

// The reference points into a static table and stays valid for the whole run. `vendor` must be one
// of the declared cases, as the index is not checked.
const VendorFacts& facts(PhoneVendor vendor)
{
    // In the order of the enumeration.
    static const VendorFacts table[] = {
        {"samsung", "Samsung (One UI)",
         {"Open Settings \u203a Apps \u203a KDE Connect \u203a Battery.",
          "Set it to \u201cUnrestricted.\u201d",
          "In Settings \u203a Battery \u203a Background usage limits, make sure KDE Connect is not under "
          "\u201cSleeping\u201d or \u201cDeep sleeping apps,\u201d and turn off \u201cPut unused apps to "
          "sleep.\u201d"}},
        {"google", "Google Pixel / Stock Android",
         {"Open Settings \u203a Apps \u203a KDE Connect \u203a Battery.", "Choose \u201cUnrestricted.\u201d"}},
        {"xiaomi", "Xiaomi \u00b7 Redmi \u00b7 POCO (MIUI / HyperOS)",
         {"Open Settings \u203a Apps \u203a Manage apps \u203a KDE Connect \u203a Battery saver and choose "
          "\u201cNo restrictions.\u201d",
          "On the same screen, enable \u201cAutostart.\u201d",
          "In Recents, swipe down on KDE Connect and tap the lock so the system won\u2019t clear it."}},
        {"oneplus", "OnePlus (OxygenOS)",
         {"Open Settings \u203a Apps \u203a KDE Connect \u203a Battery and allow \u201cBackground activity\u201d and "
          "\u201cAuto-launch.\u201d",
          "In Settings \u203a Battery, turn off battery optimization for KDE Connect (set it to "
          "\u201cDon\u2019t optimize\u201d)."}},
        {"oppo", "OPPO (ColorOS)",
         {"Open Settings \u203a Battery \u203a KDE Connect and allow \u201cBackground running\u201d and "
          "\u201cAuto-launch.\u201d",
          "In Recents, lock KDE Connect so it isn\u2019t cleared."}},
        {"realme", "realme (realme UI)",
         {"Open Settings \u203a Battery \u203a App Battery Management \u203a KDE Connect, turn off \u201cSleep after "
          "app is closed,\u201d and allow background activity.",
          "Enable Auto-launch for KDE Connect."}},
        {"vivo", "vivo \u00b7 iQOO (Funtouch OS)",
         {"Open Settings \u203a Battery \u203a Background power consumption management and allow KDE Connect.",
          "In Settings \u203a Apps \u203a Autostart, enable KDE Connect."}},
        {"huawei", "Huawei (EMUI)",
         {"Open Settings \u203a Battery \u203a App launch \u203a KDE Connect and turn OFF \u201cManage "
          "automatically.\u201d",
          "Turn ON Auto-launch, Secondary launch, and Run in background."}},
        {"honor", "Honor (MagicOS)",
         {"Open Settings \u203a Battery \u203a App launch \u203a KDE Connect and switch it to \u201cManage "
          "manually.\u201d",
          "Enable Auto-launch, Secondary launch, and Run in background."}},
        {"motorola", "Motorola",
         {"Open Settings \u203a Apps \u203a KDE Connect \u203a Battery.", "Choose \u201cUnrestricted.\u201d"}},
        {"nothing", "Nothing (Nothing OS)",
         {"Open Settings \u203a Apps \u203a KDE Connect \u203a Battery.", "Choose \u201cUnrestricted.\u201d"}},
        {"sony", "Sony Xperia",
         {"Open Settings \u203a Apps \u203a KDE Connect \u203a Battery and choose \u201cUnrestricted.\u201d",
          "In Settings \u203a Battery, turn off STAMINA mode or exclude KDE Connect from it."}},
        {"asus", "ASUS (ZenUI)",
         {"Open Settings \u203a Apps \u203a KDE Connect \u203a Battery and allow \u201cUnrestricted\u201d (disable "
          "any PowerMaster restriction).",
          "Open the Mobile Manager / Auto-start Manager and enable KDE Connect."}},
        {"other", "Other / Not sure",
         {"Open your phone\u2019s Settings and search for \u201cBattery optimization\u201d or \u201cApp battery "
          "usage.\u201d",
          "Find KDE Connect and allow it to run in the background without restrictions (\u201cUnrestricted\u201d / "
          "\u201cDon\u2019t optimize\u201d).",
          "If your phone has an \u201cAutostart\u201d or \u201cAuto-launch\u201d list, enable KDE Connect there "
          "too."}},
    };
    // Stops the build when a row is added without an entry in `allPhoneVendors`, or the reverse.
    // It compares lengths only, so two swapped rows would pass and give each maker the other's
    // texts.
    static_assert(std::size(table) == allPhoneVendors.size());
    // `samsung` is 0 and reads the first row; `other` is 13 and reads the last of the 14.
    return table[int(vendor)];
}

} // namespace

template <>
QString rawText(PhoneVendor value)
{
    // The raw text also forms the last part of the maker's guide address, so changing it in the
    // table moves that link too.
    return QString::fromLatin1(facts(value).raw);
}

template <>
std::optional<PhoneVendor> fromRawText(QStringView text)
{
    // The candidates come from `allPhoneVendors`, so a new maker has to be in that array to be
    // read back from its raw text.
    return caseWithRawText<PhoneVendor>(text, allPhoneVendors);
}

QString displayName(PhoneVendor vendor)
{
    return tr(facts(vendor).displayName);
}

QStringList batteryOptimisationSteps(PhoneVendor vendor)
{
    QStringList steps;
    // Null places are skipped, so the list has just the steps the maker has, in table order: two
    // for `google`, three for `xiaomi`.
    for (const char* step : facts(vendor).steps) {
        if (step)
            steps.append(tr(step));
    }
    return steps;
}

QUrl guideUrl(PhoneVendor vendor)
{
    const QString base = product::batteryGuideBaseAddress();
    // `sony` gives the base address followed by "/sony". `other` has a raw text as well, but no
    // page name is appended for it.
    return QUrl(vendor == PhoneVendor::other ? base : base + u'/' + rawText(vendor));
}

std::optional<PhoneVendor> phoneVendorFromManufacturer(const QString& text)
{
    struct Keywords {
        PhoneVendor vendor;
        // `motorola` fills all six places, so a seventh keyword for it needs a larger array.
        std::array<const char*, 6> words; // unused places are null
    };
    // The first vendor with a keyword in the text wins, so the order settles ties.
    static const Keywords guesses[] = {
        {PhoneVendor::google, {"pixel"}},
        {PhoneVendor::samsung, {"samsung", "galaxy"}},
        {PhoneVendor::xiaomi, {"xiaomi", "redmi", "poco", "hyperos", "miui"}},
        {PhoneVendor::oneplus, {"oneplus", "one plus"}},
        {PhoneVendor::oppo, {"oppo", "coloros"}},
        {PhoneVendor::realme, {"realme"}},
        {PhoneVendor::vivo, {"vivo", "iqoo", "funtouch"}},
        {PhoneVendor::huawei, {"huawei", "emui", "harmonyos"}},
        {PhoneVendor::honor, {"honor", "magicos"}},
        {PhoneVendor::motorola, {"motorola", "moto g", "moto e", "moto edge", "moto x", "moto "}},
        {PhoneVendor::nothing, {"nothing phone", "nothing os"}},
        {PhoneVendor::sony, {"xperia", "sony"}},
        {PhoneVendor::asus, {"asus", "zenfone", "rog phone"}},
    };
    // The search below is case-sensitive, so the text is lower-cased here and the keywords must be
    // written in lower case. "Moto G54" becomes "moto g54" and matches "moto g".
    const QString lowered = text.toLower();
    for (const Keywords& guess : guesses) {
        for (const char* word : guess.words) {
            // The null test is essential: an unused place would become an empty string, which
            // every text contains, and the first vendor, `google`, would win each time. Keywords
            // match anywhere in the text, not just as whole words.
            if (word && lowered.contains(QLatin1StringView(word)))
                return guess.vendor;
        }
    }
    // Reached for an empty text and for names without a keyword. "Google" alone ends here, since
    // that vendor is recognised only by "pixel", and so does "Moto" with nothing after it.
    return std::nullopt;
}

} // namespace nimbrel
