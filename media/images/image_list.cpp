// The picture list as a component of the window: it follows the display,
// preparing, rebuilding and freeing the picture surfaces with it.
#include "media/images/image_list.h"

#include "media/errors.h"

namespace zerant {

TDXImageList::TDXImageList(TDXDraw& draw) : Items(&draw), draw_(draw), listener_(Items) {
  draw_.AddListener(&listener_);
  if (draw_.Initialized()) Items.Initialize(draw_.Surface().Format());
}

TDXImageList::~TDXImageList() {
  draw_.RemoveListener(&listener_);
}

void TDXImageList::TDisplayListener::DisplayInitialized(TDXDraw& draw) {
  if (!draw.Initialized()) {
    throw EPictureCollectionError(Format("%s cannot be initialized", "TDXImageList"));
  }
  items_.Initialize(draw.Surface().Format());
}

void TDXImageList::TDisplayListener::DisplayFinalizing(TDXDraw&) {
  items_.Finalize();
}

void TDXImageList::TDisplayListener::DisplayRestored(TDXDraw&) {
  items_.Restore();
}

}  // namespace zerant
