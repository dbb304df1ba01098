#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/modules.hpp"
#include "engine/button.hpp"
#include "engine/group.hpp"
#include "engine/lifetime.hpp"

namespace lumora {

class Game;

// A popup panel: a hidden full-screen group whose id is its global name ("popupShop"), its
// background drawn 360 x 570 at the centre, and its own buttons, each built with its action.
// The owning screen builds it with createPanel, which puts it in its Game slot; it opens by
// becoming visible. Its background takes every touch that misses its buttons, and its opener
// disables what lies beneath as well.
class Panel : public engine::Group {
 public:
  Panel(Game& game, std::string name, const std::string& background);
  // A panel that draws its own pictures (picture pages swap theirs).
  Panel(Game& game, std::string name);

  // Fetches the panel's content as it opens (loadShop, loadBag, loaddaily...); most have none.
  virtual void load() {}

  // Freeze and release the panel's own buttons (while another panel covers it).
  void disableButton();
  void enableButton();

  // Hides the panel, then runs onClose.
  void close();
  std::function<void()> onClose;

 protected:
  // A button drawn at resolutionScale with its centre at (x, y), acting when a touch on it ends.
  engine::Button& addButton(const std::string& id, engine::Button::Pictures pictures, float x,
                            float y, std::function<void()> onRelease);

  Game& game_;

 private:
  std::vector<engine::WeakRef<engine::Button>> buttons_;
};

// Builds a panel of type T hidden at the top of parent and makes slot refer to it while it
// exists. The one way every screen creates its panels; a screen lists its own in a table of
// slots and &createPanel<T>, in the order they are stacked.
template <class T>
Panel& createPanel(Game& game, engine::Group& parent, engine::WeakRef<Panel>& slot) {
  Panel& panel = parent.add<T>(game);
  slot = engine::WeakRef<Panel>(panel);
  return panel;
}
using PanelFactory = Panel& (*)(Game&, engine::Group&, engine::WeakRef<Panel>&);

// One row of a screen's panel table: the panel's slot in the screen's group of Game
// (TitleModules, RunModules, ...), which is how other modules reach it; how it is built; and the
// button that opens it, or none for a panel that the screen or another panel opens.
template <class Modules>
struct PanelRow {
  engine::WeakRef<Panel> Modules::*slot;
  PanelFactory create;
  const char* opener = nullptr;
};

// Builds a table's panels into parent, bottom to top, each into its slot of `modules`.
template <class Modules>
void createPanels(Game& game, engine::Group& parent, Modules& modules,
                  std::span<const PanelRow<Modules>> rows) {
  for (const PanelRow<Modules>& row : rows)
    row.create(game, parent, modules.*row.slot);
}

// The panel in a slot seen through another interface it offers (MissionOps, ...); null when the
// panel is not there or offers none. The slot stays the one reference to the panel.
template <class Ops>
Ops* panelAs(const engine::WeakRef<Panel>& slot) {
  return dynamic_cast<Ops*>(slot.get());
}

}  // namespace lumora
