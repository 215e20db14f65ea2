#!/usr/bin/env python3
"""Reads an iCalendar file with python3-icalendar and prints what it understood, for the C++ tests.

Output lines, tab-separated:
  CALENDAR  VERSION  PRODID  number of parse errors in all components
  EVENT  UID  DTSTART  DTEND or -  DTSTAMP  SUMMARY as hex of its UTF-8 bytes
Times are ISO 8601; a floating time has no offset, a UTC one ends in +00:00.
Exit status 3 when the module is missing, so that the test can skip.
"""
import sys

try:
    import icalendar
except ImportError:
    sys.exit(3)

with open(sys.argv[1], "rb") as f:
    calendar = icalendar.Calendar.from_ical(f.read())

errors = sum(len(getattr(c, "errors", [])) for c in calendar.walk())
print("CALENDAR", calendar.get("VERSION"), calendar.get("PRODID"), errors, sep="\t")
for event in calendar.walk("VEVENT"):
    end = event.decoded("DTEND").isoformat() if "DTEND" in event else "-"
    print("EVENT", event.get("UID"), event.decoded("DTSTART").isoformat(), end,
          event.decoded("DTSTAMP").isoformat(), str(event.get("SUMMARY")).encode("utf-8").hex(), sep="\t")
