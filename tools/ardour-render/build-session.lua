-- Builds the session the Ardour render check exports, run by ardour7-lua:
--   ardour7-lua build-session.lua FOLDER FORMAT PLUGIN FRAMES INDEX=VALUE...
-- FOLDER: a new session folder (the session takes its name); FORMAT: LXVST, VST3 or LV2;
-- PLUGIN: the plug-in's name as Ardour's plug-in list gives it, or its unique ID there (an
-- LV2 plug-in's URI); FRAMES: the length of the region; INDEX=VALUE: parameter values set
-- on the plug-in, INDEX counting its control inputs (for LV2 the control ports after the
-- audio ports), VALUE normalised (0 to 1) for VST, the port's own value for LV2.
--
-- The session: a master bus of four channels; one track, two inputs and four outputs, whose
-- playlist holds one stereo region of FRAMES frames at the start, the plug-in first in its
-- processors, the fader at unity and both panners bypassed, so the master bus carries the
-- plug-in's four outputs unchanged; a range over the region (the session range once the
-- caller sets its flag, as ardour7-lua offers no call that makes one).
--
-- The region's two sources are bounced from the empty track (silence); the script prints
-- "source N PATH" for each channel so the caller can put the input in their place.
-- It ends with "session saved"; any failure stops it before that line.

local folder, format, plugin_name, frames = arg[1], arg[2], arg[3], tonumber(arg[4])
assert(folder and (format == "LXVST" or format == "VST3" or format == "LV2") and plugin_name and frames,
       "usage: build-session.lua FOLDER LXVST|VST3|LV2 PLUGIN FRAMES INDEX=VALUE...")
local name = folder:match("([^/]+)/*$")
local rate = 48000

-- The dummy backend: no audio hardware and no server, its capture ports silent.
local backend = AudioEngine:set_backend("None (Dummy)", "", "")
assert(not backend:isnil(), "no dummy backend")
backend:set_device_name("Silence")
backend:set_sample_rate(rate)
backend:set_buffer_size(512)
assert(AudioEngine:start(false) == 0, "the engine did not start")

local session = create_session(folder, name, rate)
assert(session, "no session created in " .. folder)

-- The master bus comes with two channels; the B-format needs four. Added before the track
-- so the track's four outputs are connected to its four inputs when the track is made.
local master = session:master_out()
local audio = ARDOUR.DataType("audio")
while master:n_inputs():n_audio() < 4 do master:input():add_port("", nil, audio) end
while master:n_outputs():n_audio() < 4 do master:output():add_port("", nil, audio) end
master:panner_shell():set_bypassed(true)

local track = session:new_audio_track(2, 4, nil, 1, "render", ARDOUR.PresentationInfo.max_order,
                                      ARDOUR.TrackMode.Normal, true):front()
assert(track and not track:isnil(), "no track")

local plugin = ARDOUR.LuaAPI.new_plugin(session, plugin_name, ARDOUR.PluginType[format], "")
assert(not plugin:isnil(), format .. " plug-in '" .. plugin_name .. "' not found in Ardour's plug-in list")
assert(track:add_processor_by_index(plugin, 0, nil, true) == 0, "the plug-in was not added to the track")
for i = 5, #arg do
  local index, value = arg[i]:match("^(%d+)=([%d.]+)$")
  assert(index, "not INDEX=VALUE: " .. arg[i])
  assert(ARDOUR.LuaAPI.set_processor_param(plugin, tonumber(index), tonumber(value)),
         "parameter " .. index .. " not set")
end
track:panner_shell():set_bypassed(true)
assert(track:n_outputs():n_audio() == 4, "the track has " .. track:n_outputs():n_audio() .. " outputs")

-- Bounced before any region exists, so the bounce is silence of the right length and
-- channel count; its sources are files of the session like any recorded or imported take.
local region = track:bounce_range(0, frames, ARDOUR.InterThreadInfo(), ARDOUR.LuaAPI.nil_proc(),
                                  false, "input", false)
assert(not region:isnil(), "the bounce made no region")
region = region:to_audioregion()
assert(region:n_channels() == 2, "the bounce made " .. region:n_channels() .. " channels")
-- Regions fade in and out over 64 frames by default: off, so the region plays its
-- samples as they are.
region:set_fade_in_active(false)
region:set_fade_out_active(false)
track:playlist():add_region(region, Temporal.timepos_t(0), 1, false, 0, 0, false)
for c = 0, 1 do print("source " .. c .. " " .. region:source(c):to_filesource():path()) end

session:locations():add_range(Temporal.timepos_t(0), Temporal.timepos_t(frames))
assert(session:save_state("", false, false, false) == 0, "the session was not saved")
close_session()
print("session saved")
