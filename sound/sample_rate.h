// The stream's sample rate as every renderer sees it: per-sample steps are Hz / SAMPLE_RATE.
// The audio output sets both whenever a stream opens.
#pragma once
extern int SAMPLE_RATE;         // Hz of the open stream; 44100 until one opens
extern float SAMPLE_DURATION;   // 1 / SAMPLE_RATE
void set_sample_rate(int hz);
