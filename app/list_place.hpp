#pragma once

namespace lumora {

// Where a list paged by kind stands: the tab shown (1 dental-care tools, 2 items), the page, and
// what the last reply said of it. The arrows keep the page between 1 and the last page count.
struct ListPlace {
  int type = 1;
  int page = 1;
  int pageall = 1;
  int count = 0;  // records on the page shown

  // Each answers whether the page changed, and so whether to load it.
  bool next() {
    if (page >= pageall) return false;
    ++page;
    return true;
  }
  bool back() {
    if (page <= 1) return false;
    --page;
    return true;
  }
  // A tab always shows its first page, even when it is the tab already shown.
  void tab(int kind) {
    type = kind;
    page = 1;
  }
};

}  // namespace lumora
