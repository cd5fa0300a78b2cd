#pragma once

#include <string_view>

// The group permission bits (rwx, in the mode's group place) that a file whose POSIX access
// ACL is `acl`, the value of its system.posix_acl_access attribute, grants its owning group
// once the ACL is lost: the group's own entry under the mask. The mode's group bits are the
// mask, which may grant the group more than its entry did. None (0) for an ACL that cannot
// be read, which is the narrowest.
unsigned GroupBitsWithoutAccessList(std::string_view acl);
