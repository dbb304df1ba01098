#pragma once

// What the page's script (lumora_library.js) offers the game. Only engine/web/ calls these.
extern "C" {

// The viewport in CSS pixels.
int lumora_viewport_width();
int lumora_viewport_height();
// The first frame is on its way; the content area's place on the screen, in device pixels, lets
// the page's tests find what they tap.
void lumora_page_ready(double pixelsPerUnit, double offsetX, double offsetY, int screenWidth,
                       int screenHeight);
// 1 when the page's automation drives the clock, as the native driver's does: frames then take
// no time of their own and only "advance" moves it.
int lumora_page_virtual_clock();

// One transfer on the browser's fetch(), cancelled with an AbortController. headers: "name:
// value" lines. Returns the transfer's id.
int lumora_fetch_start(const char* method, const char* url, const char* headers, const char* body,
                       int bodyLength, double replyLimit);
// 1 once the reply's headers have come, 2 once it has ended (its result may then be taken), 0
// before; progress since the last call is reported in progressed.
int lumora_fetch_state(int id, int* progressed);
// The ended transfer's result: its status (0 for a transport error) and its body, in memory
// the caller frees; forgets the transfer.
char* lumora_fetch_take(int id, int* status, int* length);
// Aborts a transfer and forgets it; nothing of it comes back.
void lumora_fetch_abort(int id);

// The HTML input over the text field being edited: shown at a rectangle of CSS pixels with the
// field's text, or hidden.
void lumora_input_show(double x, double y, double width, double height, double fontPixels,
                       const char* text, int secure, const char* keyboard);
void lumora_input_hide();
void lumora_input_set(const char* text);
// What was typed since the last call, the input's whole text in memory the caller frees, or
// null; submitted is 1 once the return key was pressed.
char* lumora_input_take(int* submitted);

// Hands the page the automation driver's handle for lumora_command.
void lumora_automation_ready(void* driver);
}
