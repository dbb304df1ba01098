#include "screens/run/run_pictures.hpp"

#include "screens/run/run_animation.hpp"
#include "screens/run/run_header.hpp"
#include "screens/run/run_layout.hpp"

namespace lumora::run_screen {

std::vector<std::string> runPictures() {
  return {
      "assets/sky.jpg",
      "assets/header-playgame.jpg",
      "assets/logo-mini.png",
      "assets/coin.png",
      "assets/drink-button.png",
      "assets/noti-button.png",
      "assets/checkin-button.png",
      "assets/blink-button.png",
      "assets/knowledge-button.png",
      "assets/slogan-button.png",
      "assets/footer-playgame.jpg",
      "assets/home-button.png",
      "assets/map-button.png",
      "assets/mission-button.png",
      "assets/bag-button.png",
      "assets/shop-button.png",
      "assets/footer-playgame-pro1.jpg",
      "assets/footer-playgame-pro2.jpg",
      "assets/footer-playgame-arrow-left.png",
      "assets/footer-playgame-arrow-right.png",
      "assets/invite-friend.png",
      "assets/pic-face.png",
      "assets/pic-face-mask.png",
      "assets/circlemask.png",
  };
}

std::vector<std::string> runPictures(const Me& me) {
  // In the order they are drawn: the worker takes the last first, while the event thread, if it
  // comes to draw them before they are ready, starts from the first.
  return {run_layout::provincePicture(me.provinceid), "assets/road/" + roadFor(me.zoneid) + ".png",
          run_header::speedBarFile(me.speed), run_header::waterBarFile(me.water),
          "assets/char/char" + std::to_string(me.chaid) + ".png"};
}

}  // namespace lumora::run_screen
