#pragma once
// A tank with magma on its floor and a pool of water that falls on it: the smallest level where the
// two meet, shared by the tests that watch the reaction.
namespace pttest {

inline const char* const kMagmaTank = R"({"lvn":"1","cdw":"Princess","ntg":"0","arq":"0","dt":"1","dat":[
  {"obn":"Wall","pos":{"x":"0","y":"-1.5","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"bcd":{"ofs":{"x":"0","y":"0"},"siz":{"x":"3","y":"0.5"},"eab":"1"},"spt":{"siz":{"x":"3","y":"0.5"},"lio":"Default","iil":"2"}},
  {"obn":"Wall","pos":{"x":"-1.25","y":"-0.5","z":"0"},"rot":{"x":"0","y":"0","z":"90"},"scl":{"x":"1","y":"1","z":"1"},"bcd":{"ofs":{"x":"0","y":"0"},"siz":{"x":"2","y":"0.5"},"eab":"1"},"spt":{"siz":{"x":"2","y":"0.5"},"lio":"Default","iil":"2"}},
  {"obn":"Wall","pos":{"x":"1.25","y":"-0.5","z":"0"},"rot":{"x":"0","y":"0","z":"90"},"scl":{"x":"1","y":"1","z":"1"},"bcd":{"ofs":{"x":"0","y":"0"},"siz":{"x":"2","y":"0.5"},"eab":"1"},"spt":{"siz":{"x":"2","y":"0.5"},"lio":"Default","iil":"2"}},
  {"obn":"LiquidMagmaMedium","pos":{"x":"0","y":"-0.9","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"siz":"0.06","npc":"60","spm":"0"},
  {"obn":"LiquidWaterMedium","pos":{"x":"0","y":"0.8","z":"0"},"rot":{"x":"0","y":"0","z":"0"},"scl":{"x":"1","y":"1","z":"1"},"siz":"0.06","npc":"60","spm":"1"}]})";

}  // namespace pttest
