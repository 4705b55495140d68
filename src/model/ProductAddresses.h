#pragma once

#include <QString>
#include <QUrl>

// Addresses that are ours to choose. They are build settings, so that a
// packager points them at real hosts; the defaults are ".example" hosts.
namespace nimbrel::product {

// Where support questions and bug reports are mailed.
QString supportMailAddress();

// The help and privacy-policy pages of the product's web site.
QUrl helpPageAddress();
QUrl privacyPolicyAddress();

// Root of the guide to how each phone maker stops background apps; a maker's
// page is the root, "/" and the maker's name.
QString batteryGuideBaseAddress();
// The name of that guide's site, as a link to it names it.
QString batteryGuideSiteName();

// The phone app's store listing: "https://", the store's host (a build
// setting), "/store/apps/details?id=org.kde.kdeconnect_tp". One text serves
// the install code and the link, so the two never differ.
QString installListingAddress();
QString installListingAddressOn(const QString& storeHost);

// "mailto:" and the support address.
QUrl supportMailUrl();

} // namespace nimbrel::product
