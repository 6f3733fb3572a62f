-- Drives a headless Ardour (ardour7-lua) through what a user does with the plug-in, in the format
-- BRINDLE_ARDOUR_FORMAT names (vst3 or lv2; home.sh sets it from the bundle):
--   session.lua create WORK        records a stereo take from the backend, inserts the plug-in, sets
--                                  every parameter away from its default and saves the session
--   session.lua render WORK CASE   loads it, sets one case's parameters (or loads a factory preset),
--                                  exports a float WAV
--   session.lua reopen WORK        loads it, writes the parameters it restored, exports once
--   session.lua create WORK bare   the same take in a session without the plug-in
--   session.lua export WORK NAME   loads the session as saved and exports it (crash-rate.sh)
-- Ardour 7.3 corrupts its heap when one process runs several exports, so each export has a
-- process of its own. Everything lands in WORK: manifest.txt (the take, the export length),
-- cases.txt, exports/CASE/*.wav, and "title=value" lines in the plug-in's plain units:
-- intended-parameters.txt (what the script set), saved-parameters.txt (what Ardour held when
-- saving) and restored-parameters.txt (what it held after reopening); presets.txt (the factory
-- presets Ardour lists) and preset-parameters.txt (its parameters after loading one);
-- automatable-parameters.txt, the
-- titles Ardour offers for automation (its automation menu's list). The editor's page and size are
-- no automatable parameters in either format and no UI opens here: they are set by loading a user
-- preset that holds them (home.sh puts one in place per format), saved with the session, and after
-- reopening saved again as the snapshot "reopened", whose plug-in state shows what the restored
-- instance holds.

local phase, work, caseName = arg[1], arg[2], arg[3]
local usage = "usage: session.lua create WORK [bare] | render WORK CASE | reopen WORK | export WORK NAME"

local PLUGIN = "BrindlewaveV0030" -- the insert's name in both formats
-- What differs between the formats: how Ardour finds the plug-in (LV2: the stereo plug-in's URI) and
-- the bypass switch Ardour drives (VST 3: "Bypass", on when bypassed; LV2: the lv2:enabled port, off
-- then).
local FORMATS = {
  vst3 = { type = ARDOUR.PluginType.VST3, id = PLUGIN, bypass = "Bypass", bypassed = 1 },
  lv2 = { type = ARDOUR.PluginType.LV2, id = "https://www.velgrave-audio.com/plugins/BrindlewaveVThree",
          bypass = "Enabled", bypassed = 0 },
}
-- The user preset with the editor on its Options page at Large (VST 3: a component state with every
-- other value at its default; LV2: the two state properties alone).
local EDITOR_PRESET = "Options at Large"
local FORMAT = FORMATS[os.getenv("BRINDLE_ARDOUR_FORMAT") or "vst3"]
local RATE = 48000
local TAKE_SECONDS = 4.5 -- recorded in real time from the backend's noise generator
local EXPORT_FRAMES = 4 * RATE -- rendered in freewheel, well inside the take
local PRESET_ID = "b7e3c0a4-5d1f-4c29-8e61-2f0b9d4a7c35" -- float-wav.preset beside this script

local function fail(message)
  io.stderr:write("session.lua: " .. message .. "\n")
  os.exit(1)
end

if not FORMAT then fail("BRINDLE_ARDOUR_FORMAT must be vst3 or lv2") end

local function writeLines(path, lines)
  local file = io.open(path, "w") or fail("cannot write " .. path)
  for _, line in ipairs(lines) do file:write(line, "\n") end
  file:close()
end

local function startEngine()
  -- Debian's build hides the dummy backend from the device list; it still works.
  ARDOUR.config():set_hide_dummy_backend(false)
  local backend = AudioEngine:set_backend("None (Dummy)", "", "")
  if backend:isnil() then fail("no dummy audio backend") end
  -- Uncorrelated white noise on every capture port: distinct left and right inputs.
  backend:set_device_name("Uniform White Noise")
  backend:set_sample_rate(RATE)
  backend:set_buffer_size(512)
  if AudioEngine:start(false) ~= 0 then fail("the audio engine did not start") end
end

local function wait(seconds) ARDOUR.LuaAPI.usleep(math.floor(seconds * 1000000)) end

local function theTrack()
  local track = Session:route_by_name("Flanger")
  if track:isnil() then fail("the session has no track Flanger") end
  return track:to_track()
end

local function thePlugin(track)
  for i = 0, 8 do
    local proc = track:nth_plugin(i)
    if proc:isnil() then break end
    if proc:display_name() == PLUGIN then return proc end
  end
  fail("the track holds no " .. PLUGIN)
end

-- The plug-in's control inputs by title, as Ardour numbers them for set_processor_param.
local function parameterIndex(proc)
  local plugin = proc:to_insert():plugin(0)
  local byTitle, titles = {}, {}
  for n = 0, plugin:parameter_count() - 1 do
    local port, refs = plugin:nth_parameter(n, false)
    if refs[2] and plugin:parameter_is_input(port) then
      local title = plugin:parameter_label(port)
      byTitle[title] = n
      titles[#titles + 1] = title
    end
  end
  return byTitle, titles
end

local function setParameters(proc, values)
  local byTitle = parameterIndex(proc)
  for title, value in pairs(values) do
    local index = byTitle[title] or fail("the plug-in has no parameter " .. title)
    if not ARDOUR.LuaAPI.set_processor_param(proc, index, value) then
      fail("Ardour refused " .. title .. "=" .. value)
    end
  end
end

local function writeParameters(proc, path)
  local byTitle, titles = parameterIndex(proc)
  local lines = {}
  for _, title in ipairs(titles) do
    if not title:match("^midi") then
      lines[#lines + 1] = string.format("%s=%.9g", title, ARDOUR.LuaAPI.get_processor_param(proc, byTitle[title]))
    end
  end
  writeLines(path, lines)
end

local function writeAutomatable(proc, path)
  local plugin = proc:to_insert():plugin(0)
  local lines = {}
  for parameter in proc:to_automatable():all_automatable_params():iter() do
    if parameter:type() == ARDOUR.AutomationType.PluginAutomation then
      lines[#lines + 1] = plugin:parameter_label(parameter:id())
    end
  end
  writeLines(path, lines)
end

local function export(name)
  local folder = work .. "/exports/" .. name
  os.execute("mkdir -p '" .. folder .. "'")
  local exporter = Session:simple_export()
  if not exporter:set_preset(PRESET_ID) then fail("the float WAV export preset is missing") end
  exporter:set_folder(folder)
  exporter:set_name(name)
  exporter:set_range(0, EXPORT_FRAMES)
  if not exporter:check_outputs() or not exporter:run_export() then fail("export " .. name .. " failed") end
  -- The export finishes its clean-up in the process thread after run_export returns.
  wait(1.0)
end

-- Each case starts from the plug-in's defaults.
local cases = {
  { name = "off", params = {} },
  { name = "volume", params = { Volume = 0.5, VolumeR = 0.25 } },
  { name = "input-left", params = { InputChannel = 1 } },
  { name = "input-right", params = { InputChannel = 2 } },
  { name = "input-swap", params = { InputChannel = 3 } },
  { name = "mono", params = { OutputChannel = 1, VolumeR = 0.25 } },
  { name = "on", params = { OffOn = 1, Rate = 1.0, RateR = 0.75, Depth = 60, DepthR = 40 } },
  { name = "bypass", params = { OffOn = 1, InputChannel = 3, Volume = 0.5 }, bypass = true },
  -- A factory preset chosen from the host's preset list instead of parameter by parameter.
  { name = "preset", params = {}, preset = "Hollow Sweep" },
}

-- The names of the plug-in's factory presets as Ardour lists them. Ardour's Lua has no list of a
-- plug-in instance's presets: a VST 3 program it knows by its index in the factory list, an LV2 preset
-- through the plug-in's description.
local function factoryPresetLabels(proc)
  local plugin = proc:to_insert():plugin(0)
  local labels = {}
  if FORMAT.type == ARDOUR.PluginType.VST3 then
    for i = 0, 127 do
      local record = plugin:preset_by_uri(string.format("VST3-P:%s:%04d", plugin:unique_id(), i))
      if not record then break end
      labels[#labels + 1] = record.label
    end
  else
    for record in plugin:get_info():get_presets(false):iter() do
      if not record.user and record.label ~= EDITOR_PRESET then labels[#labels + 1] = record.label end
    end
  end
  return labels
end

-- What is saved: every core parameter away from its default; the effect stays off so that the
-- reopened session's export shows the restored routing and volumes exactly.
local saved = {
  Volume = 0.5, Rate = 1.25, Depth = 70, Feedback = -40, WetDelay = 2.5, InputChannel = 3,
  OffOn = 0, ["LFO Type"] = 1, VolumeR = 0.25, RateR = 0.75, DepthR = 30,
  FeedbackR = 60, WetDelayR = 1.5, OutputChannel = 0,
}

local function loadSession(withPlugin)
  startEngine()
  if not load_session(work .. "/session", "flanger") then fail("cannot load the saved session") end
  if withPlugin == false then return nil end
  return thePlugin(theTrack())
end

local function create(bare)
  -- A repeated run (after a crash) starts from scratch.
  os.execute("rm -rf '" .. work .. "/session'")
  startEngine()
  if not create_session(work .. "/session", "flanger", RATE) then fail("cannot create the session") end

  local tracks = Session:new_audio_track(2, 2, nil, 1, "Flanger", ARDOUR.PresentationInfo.max_order,
                                         ARDOUR.TrackMode.Normal, true)
  local track = tracks:front()
  -- Channels must pass unchanged to the master bus and the export.
  track:panner_shell():set_bypassed(true)
  Session:master_out():panner_shell():set_bypassed(true)

  -- Record the take from the backend's capture ports.
  track:rec_enable_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
  Session:maybe_enable_record(false)
  Session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
  for _ = 1, 400 do
    if Session:transport_sample() >= TAKE_SECONDS * RATE then break end
    wait(0.05)
  end
  Session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
  for _ = 1, 100 do
    if Session:transport_stopped() then break end
    wait(0.1)
  end
  wait(0.5)
  Session:disable_record(false, false)
  track:rec_enable_control():set_value(0, PBD.GroupControlDisposition.NoGroup)
  Session:goto_start(false)

  local regions = track:playlist():region_list():table()
  if #regions ~= 1 then fail("expected one recorded region, got " .. #regions) end
  local region = regions[1]:to_audioregion()
  if region:n_channels() ~= 2 then fail("the take is not stereo") end
  if region:position():samples() ~= 0 or region:length():samples() < EXPORT_FRAMES then
    fail(string.format("the take is too short or misplaced: %d frames at %d",
                       region:length():samples(), region:position():samples()))
  end
  -- Default region fades would shape the first and last 64 samples.
  region:set_fade_in_active(false)
  region:set_fade_out_active(false)
  if bare then
    Session:save_state("", false, false, false, false, false)
    close_session()
    return
  end

  local proc = ARDOUR.LuaAPI.new_plugin(Session, FORMAT.id, FORMAT.type, "")
  if proc:isnil() then fail("Ardour does not know " .. PLUGIN .. " (was the bundle scanned?)") end
  if track:add_processor_by_index(proc, 0, nil, true) ~= 0 then fail("cannot insert the plug-in") end
  writeLines(work .. "/presets.txt", factoryPresetLabels(proc))
  -- The preset first: a VST 3 preset carries every value.
  local plugin = proc:to_insert():plugin(0)
  local preset = plugin:preset_by_label(EDITOR_PRESET)
  if not preset or not preset.valid then fail("no preset " .. EDITOR_PRESET) end
  if not plugin:load_preset(preset) then fail("Ardour could not load " .. EDITOR_PRESET) end
  setParameters(proc, saved)
  wait(0.2)
  writeAutomatable(proc, work .. "/automatable-parameters.txt")
  writeParameters(proc, work .. "/saved-parameters.txt")
  local intended = {}
  for title, value in pairs(saved) do intended[#intended + 1] = string.format("%s=%.9g", title, value) end
  table.sort(intended)
  writeLines(work .. "/intended-parameters.txt", intended)
  Session:save_state("", false, false, false, false, false)

  local names = {}
  for _, case in ipairs(cases) do names[#names + 1] = case.name end
  writeLines(work .. "/cases.txt", names)
  writeLines(work .. "/manifest.txt", {
    "rate=" .. RATE,
    "frames=" .. EXPORT_FRAMES,
    "offset=" .. region:start():samples(),
    "left=" .. region:source(0):to_filesource():path(),
    "right=" .. region:source(1):to_filesource():path(),
  })
  close_session()
end

local function render()
  local case
  for _, c in ipairs(cases) do
    if c.name == caseName then case = c end
  end
  if not case then fail("no case " .. tostring(caseName)) end
  local proc = loadSession()
  ARDOUR.LuaAPI.reset_processor_to_default(proc)
  setParameters(proc, case.params)
  if case.preset then
    local plugin = proc:to_insert():plugin(0)
    local chosen = plugin:preset_by_label(case.preset)
    if not chosen then fail("Ardour lists no preset " .. case.preset) end
    if not plugin:load_preset(chosen) then fail("Ardour did not load " .. case.preset) end
    wait(0.2)
    -- What Ardour's controls show after the preset: they must follow it.
    writeParameters(proc, work .. "/preset-parameters.txt")
  end
  if case.bypass then
    -- Ardour bypasses an insert through the plug-in's own bypass parameter when it has one.
    proc:to_insert():enable(false)
    local byTitle = parameterIndex(proc)
    local index = byTitle[FORMAT.bypass] or fail("the plug-in has no parameter " .. FORMAT.bypass)
    if ARDOUR.LuaAPI.get_processor_param(proc, index) ~= FORMAT.bypassed then
      fail("disabling the insert did not set the plug-in's " .. FORMAT.bypass .. " parameter")
    end
  end
  -- The plug-in applies settings with its refresh every fourth block: let a few blocks pass.
  wait(0.2)
  export(case.name)
  close_session()
end

local function reopen()
  local proc = loadSession()
  wait(0.2)
  writeParameters(proc, work .. "/restored-parameters.txt")
  Session:save_state("reopened", false, false, false, false, false)
  export("reopened")
  close_session()
end

if not work then fail(usage) end
if phase == "create" then
  create(caseName == "bare")
elseif phase == "export" then
  loadSession(false)
  export(caseName or fail(usage))
  close_session()
elseif phase == "render" then
  render()
elseif phase == "reopen" then
  reopen()
else
  fail(usage)
end
