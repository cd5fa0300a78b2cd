#pragma once

// What the new file that replaced a destination could not take over from the old one,
// because the file system or the user's rights do not allow it. The new file then grants
// no one more than the old one did: what is lost is narrower, never wider.
struct AttributesNotKept {
  bool Owner = false;               // the owner or the group
  bool PermissionBits = false;      // the mode, on a file system that refuses chmod
  bool AccessList = false;          // a POSIX access ACL, or Windows's access list (DACL)
  bool ExtendedAttributes = false;  // the user's extended attributes
  bool Streams = false;             // Windows: alternate data streams

  bool Any() const {
    return Owner || PermissionBits || AccessList || ExtendedAttributes || Streams;
  }
  friend bool operator==(const AttributesNotKept&, const AttributesNotKept&) = default;
};
