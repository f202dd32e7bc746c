-- Step 3: a change of the shared server's session clean-up; the embedded database keeps each
-- session's working rows in the connection's own scratch tables and has nothing to change.
SELECT 1;
