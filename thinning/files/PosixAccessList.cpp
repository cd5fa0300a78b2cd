/*
 * Reads the ACL as a header and whole fixed-size entries, each copied out because the bytes need
 * not be aligned, and picks out the owning group's entry and the mask in whatever order they come.
 */
#include "thinning/files/PosixAccessList.h"

#include <endian.h>
#include <linux/posix_acl.h>
#include <linux/posix_acl_xattr.h>

#include <cstring>

unsigned GroupBitsWithoutAccessList(std::string_view acl) {
  posix_acl_xattr_header header{};
  if (acl.size() < sizeof header || (acl.size() - sizeof header) % sizeof(posix_acl_xattr_entry))
    return 0;
  std::memcpy(&header, acl.data(), sizeof header);
  if (le32toh(header.a_version) != POSIX_ACL_XATTR_VERSION) return 0;
  unsigned group = 0;
  unsigned mask = 07;  // without a mask, the group's entry stands alone
  bool groupFound = false;
  for (std::size_t at = sizeof header; at < acl.size(); at += sizeof(posix_acl_xattr_entry)) {
    posix_acl_xattr_entry entry{};
    std::memcpy(&entry, acl.data() + at, sizeof entry);
    const unsigned permissions = le16toh(entry.e_perm) & 07U;
    switch (le16toh(entry.e_tag)) {
      case ACL_GROUP_OBJ:
        group = permissions;
        groupFound = true;
        break;
      case ACL_MASK:
        mask = permissions;
        break;
      default:
        break;
    }
  }
  // An entry of 6 under a mask of 4 gives 4, shifted to 040; a mask without the group's entry
  // gives 0.
  return groupFound ? (group & mask) << 3 : 0;
}
