// The phone's SFTP answer resolved into a mount, and the path rules applied
// to the paths it names.
#include "FuzzSupport.h"

#include "protocol/SFTPPath.h"
#include "protocol/SFTPResolvedMount.h"

using namespace nimbrel;

namespace {

// A path the rules refuse has no normal form and ends the check here. One that has a normal form
// must also count as inside itself when it is the only root, even if it was written differently,
// since the raw path is passed on both sides.
void checkPath(const QString& path)
{
    const auto normal = SFTPPath::normalized(path);
    if (!normal)
        return;
    fuzz::require(normal->startsWith(u'/') && !normal->contains(QStringLiteral("//")));
    fuzz::require(!normal->split(u'/').contains(QStringLiteral("..")));
    // Normalising twice changes nothing, so two normal paths can be compared as plain text.
    fuzz::require(SFTPPath::normalized(*normal) == normal);
    fuzz::require(SFTPPath::isInsideRoots(path, {path}));
    // The last segment serves as the child's name: "/a/b" asks for "b" below "/a/b". A path ending
    // in a slash gives an empty name, and child() may refuse by returning nothing.
    if (const auto child = SFTPPath::child(*normal, path.section(u'/', -1)))
        fuzz::require(SFTPPath::isInsideRoots(*child, {*normal}));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto object = fuzz::object(data, size);
    if (!object)
        return 0;
    const auto body = SFTPMountBody::decode(*object);
    // Decoding must succeed for whatever object parsed, however little it holds; the resolving
    // below dereferences the body without another check.
    fuzz::require(body.has_value());
    fuzz::requireRoundTrip(body);
    fuzz::requireRoundTrip(SFTPRequestBody::decode(*object));
    // Each body is resolved without a paired address and with one. An answer that does not resolve
    // is passed over, because only a mount makes these promises.
    for (const auto& paired : {std::optional<QString>(), std::optional<QString>(QStringLiteral("192.168.1.7"))}) {
        const SFTPMountResolution resolution = SFTPResolvedMount::resolve(*body, paired);
        if (const auto* mount = std::get_if<SFTPResolvedMount>(&resolution)) {
            fuzz::require(payloadPorts.contains(mount->port));
            fuzz::require(!mount->roots.isEmpty() && !mount->user.isEmpty() && !mount->password.isEmpty());
            fuzz::require(!mount->photosRoot || mount->roots.contains(*mount->photosRoot));
            (void)mount->description();
        }
    }
    // Roots are read from the body itself, so their paths are checked even when neither resolution
    // gave a mount.
    for (const SFTPRoot& root : SFTPResolvedMount::rootsFrom(*body))
        checkPath(root.path);
    checkPath(object->value(QStringLiteral("path")).toString());
    return 0;
}
