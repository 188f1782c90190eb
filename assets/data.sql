-- The template settings database data.000, copied to data.bcs on the first start.
-- Every option is a text cell; on/off options hold "1" or "0". The values are what a school
-- wants on the first day: local schemes, the status strip and the side panel shown, white text,
-- voice announcements, volumes 80 and 50, timetable columns 75 wide, capacities 17 and 6.
-- Keep the numeric cells in step with kNumberDefaults in src/settings/settings_cells.cpp.
CREATE TABLE Setting (id INTEGER PRIMARY KEY, set_1 TEXT, set_2 TEXT, set_3 TEXT);
--                  set_1 (server, look)          set_2 (sounds)              set_3 (other)
INSERT INTO Setting VALUES (1, '',   '80', '0');  -- output device (empty: the default), announcement volume, break music
INSERT INTO Setting VALUES (2, '0',  '50', '0');  -- volume floor (0: output left alone), music volume, zero lesson
INSERT INTO Setting VALUES (3, '',   '0',  '0');  -- server address, lesson start at random, break instead of end
INSERT INTO Setting VALUES (4, '-1', '0',  '0');  -- server port (-1: none), lesson start file, autostart
INSERT INTO Setting VALUES (5, '1',  '1',  '0');  -- announcements, break sound at random, schemes in turn
INSERT INTO Setting VALUES (6, '1',  '0',  '75'); -- voice, break file, column width
INSERT INTO Setting VALUES (7, '1',  '1',  '17'); -- local schemes, end sound at random, class capacity
INSERT INTO Setting VALUES (8, '1',  '0',  '6');  -- white text, end file, lesson capacity
INSERT INTO Setting VALUES (9, '1',  '1',  '');   -- side panel, status window, last capacity reset
INSERT INTO Setting VALUES (10, '1', '',   '');   -- other sound lowered during a bell
