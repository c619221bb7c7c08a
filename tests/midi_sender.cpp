// A MIDI sender for the end-to-end tests: opens a virtual JACK MIDI output port and sends the
// messages it reads from standard input, one message per line of hexadecimal bytes
// ("90 3c 64"). It prints "ready" once the port exists and "sent" after each message, so a test
// can wait for the receiver to connect before sending. It keeps the port until its input ends.
//
// Usage: midi_sender <client name> <port name>     (JACK_DEFAULT_SERVER picks the server)
#include <rtmidi/RtMidi.h>
#include <chrono>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: midi_sender <client name> <port name>" << std::endl;
    return 2;
  }
  try {
    RtMidiOut out(RtMidi::UNIX_JACK, argv[1]);
    out.openVirtualPort(argv[2]);
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
      std::istringstream words(line);
      std::vector<unsigned char> msg;
      std::string w;
      while (words >> w) {
        unsigned long b = std::stoul(w, nullptr, 16);
        if (b > 0xFF) throw std::out_of_range("byte " + w);
        msg.push_back(static_cast<unsigned char>(b));
      }
      if (msg.empty()) continue;
      out.sendMessage(&msg);
      std::cout << "sent" << std::endl;
    }
    // JACK takes queued messages out in its next process cycle: give it a few before closing
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  } catch (const std::exception& e) {
    std::cerr << "midi_sender: " << e.what() << std::endl;
    return 1;
  }
  return 0;
}
