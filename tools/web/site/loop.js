// Linked into zerant.js (--pre-js): when the game's next pass of the message
// loop runs. The game says at what moment (performance.now(), whose whole
// milliseconds are its clock) its timer is next due; a timeout wakes a
// little before it, and the last moment is waited out by messages sent to
// the page itself, which come back at once, without a timeout's delay and
// without calling into the game. The lead is learnt from how late the
// browser's timeouts actually come, so little time is spent waiting; it is
// kept short, as a page whose processor is slowed down (a phone, or a busy
// machine) loses more by the waiting than a late tick loses. A timeout's
// delay counts whole milliseconds (the fraction is dropped), so the whole
// number asked for wakes no earlier than the lead before the moment: the
// dropped fraction would add up to a millisecond of waiting each time (a
// slowed-down page's timeouts come too late to show it). WebKit gets the
// delay as it is: whole delays there held WebKitGTK to 32 ticks a second in
// a run where fractional ones keep 40.
Module.zerantLoop = (function () {
  var lead = 0.5;  // ms woken early
  var due = 0;
  var wholeDelays = !(/AppleWebKit/.test(navigator.userAgent) &&
    !/Chrome|Chromium|CriOS|Edg/.test(navigator.userAgent));
  var channel = new MessageChannel();

  function check() {
    if (performance.now() >= due) {
      Module._zerant_pass();
    } else {
      channel.port2.postMessage(0);
    }
  }
  channel.port1.onmessage = check;

  function woken(scheduled) {
    var now = performance.now();
    // Twice the recent lateness, within bounds.
    var late = Math.max(0, now - scheduled);
    lead = Math.min(1, Math.max(0.25, 0.9 * lead + 0.1 * (2 * late + 0.2)));
    check();
  }

  return {
    // The next pass at `when` (performance.now() time).
    at: function (when) {
      due = when;
      var now = performance.now();
      var delay = wholeDelays ? Math.ceil(due - lead - now) : due - lead - now;
      if (delay > 0) {
        var scheduled = now + delay;
        setTimeout(function () { woken(scheduled); }, delay);
      } else {
        check();
      }
    },
    lead: function () { return lead; },
  };
})();
