// The form layer's open-file dialog.
#pragma once

#include <set>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/String.h"

namespace vcl {

// ofHideReadOnly: no read-only check box. Names of files that do not exist yet are accepted
// in any case, so that the dialog can also pick a file to be written.
enum TOpenOption { ofHideReadOnly };

struct TOpenDialogDescription {
  String Name;
  // Entries "description|patterns" joined by '|', e.g. "Text|*.txt|All|*.*". "*.*" is every
  // file, also one whose name has no dot.
  String Filter;
  int FilterIndex = 1;
  std::set<TOpenOption> Options;
};

struct TFilterEntry {
  String Description;
  String Patterns;
};

// The open-file dialog. It keeps the last chosen file name and filter entry and opens on
// them the next time it is executed.
class TOpenDialog : public TComponent {
 public:
  TOpenDialog(TComponent* Owner, const TOpenDialogDescription& Description);
  // Shows the dialog modally; true when the person confirmed a name.
  bool Execute();
  String FileName() const { return fileName_; }
  // The name the dialog opens on next, as if it had been chosen there.
  void SetFileName(const String& FileName) { fileName_ = FileName; }
  // 1 for the filter's first entry.
  int FilterIndex() const { return filterIndex_; }
  std::vector<TFilterEntry> FilterEntries() const;

 private:
  TOpenDialogDescription description_;
  String fileName_;
  int filterIndex_;
};

}  // namespace vcl
